/*
 * Opens the clip and keeps its clock, without any GL call of its own. Update turns the
 * milliseconds played into currentFrame, which the drawing code picks up later.
 */
#include "view/vid_player.h"

#include "platform/ui/prompter.h"

void VidPlayer::OpenAVI(const std::string& path) {
  // Closing first sets the counts to 0, so after a failed open Update returns at once.
  CloseAVI();
  const AviReader::OpenResult result = reader_.open(path);
  if (result != AviReader::OpenResult::Opened) {
    ui::showMessage(result == AviReader::OpenResult::NoStream ? "Failed To Open The AVI Stream"
                                                              : "Failed To Open The AVI Frame",
                    "Error", ui::Buttons::OK, ui::Icon::Warning);
    return;
  }
  frameWidth = reader_.frameWidth();
  frameHeight = reader_.frameHeight();
  frameCount = reader_.frameCount();
  // Whole milliseconds, the fraction dropped: 10000 ms over 300 frames gives 33.
  msPerFrame = static_cast<std::int32_t>(reader_.durationMs() / frameCount);
  dibBits_.assign(static_cast<std::size_t>(kTextureSize) * kTextureSize * 3, 0);
}

void VidPlayer::Update(std::uint32_t milliseconds) {
  if (frameCount <= 0 || msPerFrame <= 0) return;
  // The first advance may bring the whole time since the machine started.
  const std::int64_t elapsed = std::int64_t{elapsedMs} + milliseconds;
  const std::int64_t frame = elapsed / msPerFrame;
  // The overshoot is dropped, not carried into the next round.
  if (frame >= frameCount) {
    elapsedMs = 0;
    currentFrame = 0;
    return;
  }
  elapsedMs = static_cast<std::int32_t>(elapsed);
  currentFrame = static_cast<std::int32_t>(frame);
}

void VidPlayer::CloseAVI() {
  reader_.close();
  dibBits_.clear();
  dibBits_.shrink_to_fit();
  frameCount = frameWidth = frameHeight = msPerFrame = 0;
  elapsedMs = currentFrame = 0;
  // No frame has the number -1, so the first grab after opening reads its frame.
  shownFrame_ = -1;
}
