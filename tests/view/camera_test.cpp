/*
 * Covers two cameras: the Camera class, steered by mouse and keys, and the global stereo camera
 * with a separate view for each eye. Camera keeps its angles in degrees and derives a viewing
 * direction from them, so the tests check both. Mouse motion counts from the last position while
 * the button is down, and idle moves the eye for the keys that are held. The eye tests need an
 * OpenGL context, because they read the modelview matrix.
 */
#include "view/camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gl_context.h"
#include "view/stereo_camera.h"

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

TEST(Camera, PanLeftTurnsBySixTenthsAndPanRightByATenthOfADegree) {
  Camera camera;
  camera.pan_left();
  EXPECT_FLOAT_EQ(camera.angle, 0.6f);
  // Angle 0 looks along +z, and panning left turns towards +x.
  EXPECT_FLOAT_EQ(camera.atX, static_cast<float>(std::sin(0.6 * kRadiansPerDegree)));
  EXPECT_FLOAT_EQ(camera.atZ, static_cast<float>(std::cos(0.6 * kRadiansPerDegree)));
  camera.pan_right();
  EXPECT_FLOAT_EQ(camera.angle, 0.5f);
}

TEST(Camera, DraggingTenPixelsLeftTurnsByOneDegree) {
  Camera camera;
  camera.mouseDownCallback("left", 100, 50);
  // Ten pixels at 0.1 degree each make 1 degree. The new position becomes the start of the next
  // step.
  camera.motion(90, 50);
  EXPECT_FLOAT_EQ(camera.angle, 1.0f);
  EXPECT_FLOAT_EQ(camera.oldMouseX, 90.0f);
  camera.mouseUpCallback("left", 90, 50);
  // The button is up, so these 90 pixels do not count.
  camera.motion(0, 50);
  EXPECT_FLOAT_EQ(camera.angle, 1.0f);
}

// asin is defined only up to a pitch whose value in radians is 1.
TEST(Camera, DraggingFarUpOrDownKeepsAUsableViewingDirection) {
  Camera camera;
  camera.mouseDownCallback("left", 0, 0);
  // 5000 pixels would be 500 degrees; the pitch stops at about 57.3, one radian, where atY reaches
  // 1.
  camera.motion(0, -5000);
  EXPECT_LE(camera.phiAngle, 57.3f);
  EXPECT_TRUE(std::isfinite(camera.atX) && std::isfinite(camera.atY) && std::isfinite(camera.atZ));
  EXPECT_NEAR(camera.atY, 1.0f, 1e-4f);
  camera.motion(0, 5000);
  EXPECT_GE(camera.phiAngle, -57.3f);
  EXPECT_NEAR(camera.atY, -1.0f, 1e-4f);
  // Movement beyond the limit is not stored up, otherwise these 10 pixels would change nothing.
  camera.motion(0, 4990);  // one degree back up answers at once
  EXPECT_GT(camera.atY, -1.0f);
}

TEST(Camera, OrientXYKeepsTheSineInRangeForAnyRadius) {
  Camera camera;
  // 45 degrees are 0.785 radians, more than the radius 0.5, so the height stops at the radius
  // itself.
  camera.orientXY(0.5f, 45.0f);
  EXPECT_TRUE(std::isfinite(camera.atY));
  EXPECT_FLOAT_EQ(camera.atY, 0.5f);
}

TEST(Camera, HeldKeysMoveTheEyeAndKeysOutOfRangeAreIgnored) {
  Camera camera;
  for (int key : {-1, 256, 100000}) {
    camera.keyboardDownCallback(key);
    camera.keyboardUpCallback(key);
  }
  camera.idle();
  EXPECT_FLOAT_EQ(camera.eyeZ, -100.0f);
  camera.keyboardDownCallback('W');
  camera.keyboardDownCallback('D');
  // W moves the eye 4 units in one call, from -100 to -96.
  camera.idle();
  EXPECT_FLOAT_EQ(camera.eyeZ, -96.0f);
  camera.keyboardUpCallback('W');
  camera.idle();
  EXPECT_FLOAT_EQ(camera.eyeX, -1.0f);
}

TEST(StereoCamera, HomeStateAndDimensions) {
  // This camera is a global, so it is reset first to drop what an earlier test left in it.
  camera = CAMERA{};
  CameraHome(7);
  SetCameraDimensions(1260, 804);
  EXPECT_EQ(camera.viewPosition.z, 40.0);
  EXPECT_EQ(camera.viewDirection.z, -40.0);
  EXPECT_EQ(camera.viewUp.y, 1.0);
  EXPECT_EQ(camera.focalLength, 70.0);
  EXPECT_EQ(camera.aperture, 50.0);
  EXPECT_EQ(camera.stereoSeparation, 3.5);
  EXPECT_EQ(camera.screenWidth, 1260);
  EXPECT_EQ(camera.screenHeight, 804);
}

TEST(StereoCamera, NormaliseLeavesTheZeroVectorAndScalesOthersToUnitLength) {
  XYZ zero{0, 0, 0};
  Normalise(&zero);
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  EXPECT_EQ(zero.z, 0.0);
  XYZ p{3, 0, 4};
  // The length is 5, which gives 3 / 5 and 4 / 5. The zero vector above has no length to divide
  // by.
  Normalise(&p);
  EXPECT_DOUBLE_EQ(p.x, 0.6);
  EXPECT_DOUBLE_EQ(p.y, 0.0);
  EXPECT_DOUBLE_EQ(p.z, 0.8);
}

class StereoEyes : public testgl::GLContextTest {
 protected:
  // Where the modelview puts a point.
  static XYZ seen(double x, double y, double z) {
    double m[16];
    // OpenGL stores the matrix by columns, so m[12] to m[14] hold the translation. The bottom row
    // is left out, as a view transform keeps w at 1.
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
  }
};

TEST_F(StereoEyes, EachEyeLooksFromItsSideAtTheSamePoint) {
  for (const auto& [display, eyeX] : {std::pair{&displayStereoLeft, -0.25}, std::pair{&displayStereoRight, 0.25}}) {
    display(0, 0, 0, 0);
    while (glGetError() != GL_NO_ERROR) {
    }  // a surfaceless context has no back buffers to pick
    // An eye lies at the origin of its own view. The target must be on the axis at negative z,
    // which is in front of the eye.
    const XYZ eye = seen(eyeX, 0, 0);
    EXPECT_NEAR(eye.x, 0.0, 1e-9);
    EXPECT_NEAR(eye.z, 0.0, 1e-9);
    const XYZ target = seen(0, 0, 100);
    EXPECT_NEAR(target.x, 0.0, 1e-9);
    EXPECT_NEAR(target.y, 0.0, 1e-9);
    EXPECT_LT(target.z, 0.0);
  }
}

}  // namespace
