/*
 * Checks how a view's pixel format is chosen, without a window: chooseViewFormat() gets a callback
 * that stands in for the window system, and the tests record which tries it makes and what it
 * returns. Stereo is tried first when wanted, and mono follows if that try fails or grants too
 * little.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/view_surface.h"

namespace {

using OpenGLForm::chooseViewFormat;
using OpenGLForm::FormatTry;
using OpenGLForm::PixelFormatResult;

// A window system that answers the stereo try as told and grants mono with
// 16 depth bits.
struct StereoCase {
  const char* name;
  FormatTry stereo;
};

// Lets GoogleTest name the case in its failure reports.
void PrintTo(const StereoCase& c, std::ostream* os) { *os << c.name; }

class RefusedStereo : public testing::TestWithParam<StereoCase> {};

TEST_P(RefusedStereo, IsAskedForAgainInMono) {
  std::vector<bool> asked;
  // The callback notes each request in order, so the comparison below checks the number of tries
  // as well as their sequence.
  const PixelFormatResult result = chooseViewFormat(true, [&](bool stereo) {
    asked.push_back(stereo);
    return stereo ? GetParam().stereo : FormatTry{PixelFormatResult::Set, false, 16};
  });
  EXPECT_EQ(result, PixelFormatResult::Set);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

// The last two cases report success yet must be turned down, one for lacking stereo and one for
// having no depth bits. NotMadeCurrent has both, so there the failed result alone decides.
INSTANTIATE_TEST_SUITE_P(
    Tries, RefusedStereo,
    testing::Values(StereoCase{"NoPixelFormat", {PixelFormatResult::ChooseFailed, false, 0}},
                    StereoCase{"FormatNotSet", {PixelFormatResult::SetFailed, false, 0}},
                    StereoCase{"NoContext", {PixelFormatResult::ContextFailed, false, 0}},
                    StereoCase{"NotMadeCurrent", {PixelFormatResult::MakeCurrentFailed, true, 24}},
                    StereoCase{"GrantedMono", {PixelFormatResult::Set, false, 24}},
                    StereoCase{"GrantedWithoutDepth", {PixelFormatResult::Set, true, 0}}),
    [](const testing::TestParamInfo<StereoCase>& info) { return info.param.name; });

TEST(ViewFormatChoice, GrantedStereoWithDepthIsKeptAndMonoIsAskedForOnlyWhenWanted) {
  int tries = 0;
  EXPECT_EQ(chooseViewFormat(true,
                             [&](bool) {
                               ++tries;
                               return FormatTry{PixelFormatResult::Set, true, 16};
                             }),
            PixelFormatResult::Set);
  // A stereo format with 16 depth bits is good enough, so no second try is made.
  EXPECT_EQ(tries, 1);
  std::vector<bool> asked;
  EXPECT_EQ(chooseViewFormat(false,
                             [&](bool stereo) {
                               asked.push_back(stereo);
                               return FormatTry{PixelFormatResult::Set, false, 16};
                             }),
            PixelFormatResult::Set);
  EXPECT_EQ(asked, (std::vector<bool>{false}));
}

// The mono try's failure is the one the user is told about.
TEST(ViewFormatChoice, AFailedMonoTryGivesItsOwnFailure) {
  // Builds a callback that refuses stereo and gives the chosen answer to mono. The inner lambda
  // copies the two values, since it is called after this one has returned.
  const auto refuseAll = [](PixelFormatResult monoResult, int monoDepth) {
    return [=](bool stereo) {
      return stereo ? FormatTry{PixelFormatResult::ContextFailed, false, 0} : FormatTry{monoResult, false, monoDepth};
    };
  };
  EXPECT_EQ(chooseViewFormat(true, refuseAll(PixelFormatResult::ChooseFailed, 0)), PixelFormatResult::ChooseFailed);
  EXPECT_EQ(chooseViewFormat(true, refuseAll(PixelFormatResult::MakeCurrentFailed, 16)),
            PixelFormatResult::MakeCurrentFailed);
  // A mono format that was set but has no depth bits counts as a failure too, reported as
  // SetFailed.
  EXPECT_EQ(chooseViewFormat(true, refuseAll(PixelFormatResult::Set, 0)), PixelFormatResult::SetFailed);
}

}  // namespace
