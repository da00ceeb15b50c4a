/*
 * Runs the caller's try once or twice and reduces what was granted to one result.
 */
#include "view/view_surface.h"

namespace OpenGLForm {

PixelFormatResult chooseViewFormat(bool stereo, const std::function<FormatTry(bool stereo)>& tryFormat) {
  if (stereo) {
    const FormatTry granted = tryFormat(true);
    if (granted.result == PixelFormatResult::Set && granted.stereo && granted.depthBits > 0)
      return PixelFormatResult::Set;
  }
  // A stereo failure's own code is dropped here: ContextFailed, then a mono Set with 16 depth
  // bits, returns Set.
  const FormatTry granted = tryFormat(false);
  if (granted.result == PixelFormatResult::Set && granted.depthBits <= 0) return PixelFormatResult::SetFailed;
  return granted.result;
}

}  // namespace OpenGLForm
