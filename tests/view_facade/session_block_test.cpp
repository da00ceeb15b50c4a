// The view's block of the session file: the device's molecule transform.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "facade_fixture.h"

namespace facadetest {
namespace {

struct Block {
  float transform[16], lastRot[9], thisRot[9], translation[3];
};

Block distinctValues() {
  Block b;
  float v = 0.25f;
  for (float& x : b.transform) x = v += 1.5f;
  for (float& x : b.lastRot) x = v -= 0.75f;
  for (float& x : b.thisRot) x = v *= -1.125f;
  for (float& x : b.translation) x = v += 100.5f;
  return b;
}

std::string written(OpenGLForm::COpenGL& view) {
  std::ostringstream out(std::ios::binary);
  view.writeHapticTransformationData(out);
  return out.str();
}

TEST_P(EachDevice, TheTransformBlockIs148BytesAndComesBackWhole) {
  const Block in = distinctValues();
  view->insertHapticTransformationData(in.transform, in.lastRot, in.thisRot, in.translation);
  const std::string block = written(*view);
  ASSERT_EQ(block.size(), 148u);
  static_assert(sizeof(Block) == 148);
  Block out;
  std::memcpy(&out, block.data(), sizeof out);
  if (withDevice()) {
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  } else {
    // Nothing restored without a device: the block of an unmoved molecule.
    const float identity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(out.transform, identity4, sizeof identity4), 0);
    EXPECT_EQ(std::memcmp(out.lastRot, identity3, sizeof identity3), 0);
    EXPECT_EQ(std::memcmp(out.thisRot, identity3, sizeof identity3), 0);
    EXPECT_EQ(out.translation[0], 0.0f);
  }
  // Read back as the session reader does, and written again: the same bytes.
  view->insertHapticTransformationData(out.transform, out.lastRot, out.thisRot, out.translation);
  EXPECT_EQ(written(*view), block);
}

}  // namespace
}  // namespace facadetest
