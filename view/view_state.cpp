/*
 * Defines the view's global state, each variable starting from a fixed value so that it can be
 * read before a window or model exists.
 */
#include "view/opengl_form.h"
#include "view/vid_player.h"

std::int32_t ScreenWidth = 0, ScreenHeight = 0;
Vector3d camLocal;
Vector3d translationVector;
Matrix4f_t Transform = Matrix4f_t::identity();
Matrix3f_t LastRot = Matrix3f_t::identity(), ThisRot = Matrix3f_t::identity();
// Const identities equal to the starting Transform, LastRot and ThisRot, which stay unchanged when
// those are modified.
const Matrix4f_t initTransform = Matrix4f_t::identity();
const Matrix3f_t initLastRot = Matrix3f_t::identity(), initThisRot = Matrix3f_t::identity();
Vector3d midMolPoint;
float sphereRad = 0.0f;
Vector3d initialTransform;
DeviceParameters deviceParams;
bool stillActive = false;
// Made before any window exists: its constructor makes no Qt or GL call.
VidPlayer vPlayer;
std::uint32_t lastTickCount = 0;
std::int64_t frequency1 = 0, start1 = 0, end1 = 0;
std::map<std::string, Vector3d> myResidueColourList;
Errors* newErrors = nullptr;
// As coefficients of ax + by + cz + d >= 0, these keep z <= 0.5; the normal below points the
// opposite way, along +z.
double clipPlane[4] = {0.0, 0.0, -1.0, 0.5};
float clipPlaneNormal[3] = {0.0f, 0.0f, 1.0f};
