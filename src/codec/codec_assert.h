/* Contract checks of the decoding library. They stay active in release builds: a broken
 * contract would otherwise read or write outside the library's arrays. */
#ifndef QUIVERLY_CODEC_ASSERT_H
#define QUIVERLY_CODEC_ASSERT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Reports the failed condition with its source file and line on stderr, then aborts. */
_Noreturn void codecAssertFailed(const char* condition, const char* file, int line);

#ifdef __cplusplus
}
#endif

#define CODEC_ASSERT(condition) \
  ((condition) ? (void)0 : codecAssertFailed(#condition, __FILE__, __LINE__))

#endif
