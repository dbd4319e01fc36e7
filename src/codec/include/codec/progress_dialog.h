/* The toolkit's progress dialog "Parsing video..." for the key-frame pass of decodeOpen. The
 * only GUI code of the decoding library; link the codec_progress_dialog target to use it. */
#ifndef QUIVERLY_CODEC_PROGRESS_DIALOG_H
#define QUIVERLY_CODEC_PROGRESS_DIALOG_H

#include "codec/decode.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The hook to hand to decodeSetProgressHook. Its dialog is created, updated and deleted on the
 * calling thread, which must be the GUI thread. */
const DecodeProgressHook* decodeProgressDialog(void);

#ifdef __cplusplus
}
#endif

#endif
