// Test media made with the ffmpeg program, and the ffmpeg program as the oracle of what each
// frame must look like.
#pragma once

#include <string>
#include <vector>

#include "codec/decode.h"

namespace codectest {

// Runs ffmpeg with args (after "-v error -y") writing fileName into the scratch folder, once
// per test program; returns the path, or "" when ffmpeg failed.
std::string Generate(const std::string& fileName, const std::vector<std::string>& args);

// MD5 (hex) of every frame of the video (the first video stream that is no attached picture)
// as the ffmpeg program decodes it, in the pixel format pixFmt ("yuv444p" or "rgb24") at width x
// height (bicubic).
std::vector<std::string> OracleHashes(const std::string& path, const std::string& pixFmt, int width,
                                      int height);

// MD5 (hex) of the Y, U and V planes in a row, and of the RGB24 plane.
std::string YuvMd5(const VideoProps& props);
std::string RgbMd5(const VideoProps& props);

// The number of file descriptors this process has open.
int OpenFileDescriptors();

// A file with content (created in the scratch folder); returns its path.
std::string WriteFile(const std::string& fileName, const std::string& content);

// ffmpeg arguments: a lavfi test picture of size and, as output option, the frame count.
std::vector<std::string> Source(const std::string& size, int frames,
                                const char* pattern = "testsrc2");
// ffmpeg arguments: H.264 with a fixed GOP and at most bframes B-frames in a row.
std::vector<std::string> X264(int gop, int bframes);
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

// The generated media of the tests (made once per test program).
std::string H264Gop12();       // 320x240, 72 frames, B-frames, AAC audio, MP4
std::string H264Gop250();      // 160x120, 300 frames, B-frames, MP4
std::string H264Ts();          // 320x240, 60 frames, GOP 12, B-frames, MPEG-TS
std::string Mpeg4Avi();        // 320x240, 60 frames, GOP 12, B-frames
std::string Mpeg4NoBFrames();  // 320x240, 60 frames, GOP 12, frame n has pkt_dts n
std::string Mjpeg();           // 320x240, 30 frames
std::string Vp9();             // 320x240, 48 frames, hidden alt-ref frames, WebM
std::string Odd();             // 1279x719 4:2:0, 8 frames
std::string Uhd();             // 3840x2160, 4 frames
std::string Tall();            // 1080x2400, 4 frames
std::string FirstNotKey();     // 55 frames, the first 7 before any key frame
std::string OneFrameMkv();     // one frame, no declared frame count
std::string CoverArt();        // 24 frames and a PNG cover attached after the video
std::string TwoVideos();       // 24 frames 320x240, then a second video of 48 frames 160x120
std::string ThumbnailTrack();  // 24 frames and a one-picture MJPEG track, not marked as cover
std::string CoverFirst();      // MP4 of 24 frames whose PNG cover is stream 0
std::string Megamind();        // opencv-doc: MPEG-4 with packed B-frames and AC-3
std::string Vtest();           // opencv-doc: MS-MPEG-4 v3, GOP 250

// 8 frames of a picture that is not black at its right edge, of size "WxH", in the pixel
// format pixFmt: H.264 in MP4, or MPEG-4 in AVI for the odd sizes H.264 refuses.
// MPEG-TS (320x240, GOP 12, B-frames) of frames at rate fps whose 33-bit clock starts
// secondsBeforeWrap before it wraps, as in recordings of broadcasts.
std::string LateTs(double secondsBeforeWrap, int frames, int rate = 25);
std::string RightEdge(const std::string& size, const std::string& pixFmt = "yuv420p");

}  // namespace codectest
