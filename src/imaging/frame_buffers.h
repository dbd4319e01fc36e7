// Packed frame buffers and image matrices. A frame buffer is width x height pixels of three
// (or one) bytes, rows top to bottom without gaps; it records no size of its own, the matrix it
// is copied into or out of supplies it.
#pragma once

#include <opencv2/core.hpp>

// Copies `buffer` into the pixels of `mat` (a header sharing the caller's pixels, allocated by
// the caller). Row i is read from buffer offset i x mat.step[0], so for a continuous matrix the
// buffer is the packed layout; it must hold rows x step[0] bytes. Only the matrix's own pixels
// are written (a region of a larger matrix leaves the pixels around it alone). Throws the
// cv::Exception of CV_Assert (-215) and copies nothing unless `mat` is CV_8UC1 or CV_8UC3.
void BufferToMat(const unsigned char* buffer, cv::Mat mat);

// Copies the pixels of `mat` into `buffer`, row i at offset i x mat.step[0]; `buffer` must hold
// rows x step[0] bytes. No type check. For a region of a larger matrix the bytes of the buffer
// between the rows' pixels are left as they were.
void MatToBuffer(cv::Mat mat, unsigned char* buffer);
