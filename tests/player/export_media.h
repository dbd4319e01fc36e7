// Media for the export tests, made with the ffmpeg program, and what the ffmpeg programs say
// about an exported file.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace exportmedia {

// 1920 x 1080, 25 frames per second, 5 s (125 frames), H.264 with AAC audio: messi5.jpg at
// twice its size moving left to right over a moving test pattern.
std::string FaceVideo1080p();
// `size` ("WxH"), 25 frames per second, `seconds` long, H.264 with AAC audio: messi5.jpg scaled
// to `face` ("W:H") moving `speed` pixels a second to the right at row `top`.
std::string FaceVideo(const std::string& name, const std::string& size, const std::string& seconds,
                      const std::string& face, const std::string& speed, const std::string& top);
// 480 x 270, 25 frames per second, `frames` frames of a test pattern, H.264, with AAC audio
// when `audio`. `name` is the file name in the scratch folder.
std::string PatternVideo(const std::string& name, int frames, bool audio);
// Any ffmpeg output made from `args` (after "-y"), cached by name.
std::string Make(const std::string& name, const std::vector<std::string>& args);

struct VideoInfo {
  int frames = 0;    // frames the decoder reads
  std::string rate;  // r_frame_rate, e.g. "25/1"
  int width = 0, height = 0;
  std::string videoCodec;
  std::string audioCodec;   // empty without audio
  double audioSeconds = 0;  // the decoded audio's length
  std::string formatName;
};
VideoInfo Probe(const std::string& path);

// Frames `indices` (ascending) of the first video stream as the ffmpeg program decodes them,
// RGB, at the stream's size.
std::vector<cv::Mat> DecodeFrames(const std::string& path, const std::vector<int>& indices,
                                  cv::Size size);

}  // namespace exportmedia
