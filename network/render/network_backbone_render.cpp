// The network as a chain trace: a sphere per node, a cylinder to the next
// node of its chain, force arrows, spring lines and the highlights of the
// nodes that carry forces. The simulation thread rewrites the positions and
// the servo thread the contact list and the force fields, so a frame draws
// from copies taken under their locks.
#include <GL/gl.h>

#include <algorithm>
#include <mutex>

#include "glyphs/atom_glyphs.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

constexpr float kGrey = 200.0f / 255.0f;
constexpr float kSegmentGrey = 0.78f;
constexpr float kSpringGrey = 0.5f;
constexpr float kTranslucent = 0.5f;
constexpr float kNodeScale = 6.0f;       // before modes are loaded
constexpr float kSmallSphereScale = 0.1f;  // on top of kNodeScale
constexpr float kSmallDeformableScale = 0.3f;

// The cylinder list runs along +z; the orientation turns +x onto the segment.
void drawSegment(XRKBackboneRenderingModel& record, unsigned int cylinderList) {
  glPushMatrix();
  glTranslatef(record.position.x, record.position.y, record.position.z);
  glMultMatrixd(record.orientation.getMatrix());
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  glScalef(1.0f, 1.0f, record.segmentLength);
  glCallList(cylinderList);
  glPopMatrix();
}

}  // namespace

void ElasticNetworkModel::updateBackboneAngles() {
  copyDeformedPositions(framePositions);
  const std::size_t count = framePositions.size();
  std::size_t g = 0;
  for (std::vector<XRKBackboneRenderingModel>& chain : chainRenderModels) {
    for (std::size_t j = 0; j < chain.size() && g < count; ++j, ++g) {
      chain[j].position = framePositions[g];
      if (j + 1 == chain.size() || g + 1 >= count) continue;
      chain[j].orientation = segmentOrientation(framePositions[g], framePositions[g + 1]);
      chain[j].segmentLength = framePositions[g].euclideanDistance(framePositions[g + 1]);
    }
  }
}

void ElasticNetworkModel::renderBackbone(Vector3d eye) {
  glColor4f(kGrey, kGrey, kGrey, kTranslucent);
  if (networkLoaded) {
    renderBackboneDeformable(eye);
    return;
  }
  const float scale = fullSpheres ? kNodeScale : kNodeScale * kSmallSphereScale;
  for (std::vector<XRKBackboneRenderingModel>& chain : chainRenderModels) {
    for (std::size_t j = 0; j < chain.size(); ++j) {
      const Vector3d& p = chain[j].position;
      glPushMatrix();
      glTranslatef(p.x, p.y, p.z);
      glScalef(scale, scale, scale);
      glCallList(AtomGlyphs::sphereDisplayList);
      glPopMatrix();
      if (j + 1 < chain.size()) drawSegment(chain[j], cylinderDisplayList);
    }
  }
}

void ElasticNetworkModel::renderBackboneDeformable(Vector3d eye) {
  if (framePositions.size() != static_cast<std::size_t>(amountOfAtoms)) copyDeformedPositions(framePositions);
  const std::size_t count = std::min(framePositions.size(), nodes.size());
  const float zoom = currentZoom.load();
  std::size_t g = 0;
  for (std::vector<XRKBackboneRenderingModel>& chain : chainRenderModels) {
    for (std::size_t j = 0; j < chain.size() && g < count; ++j, ++g) {
      const Vector3d& p = framePositions[g];
      drawColour = Vector3d(kGrey, kGrey, kGrey);
      if (nodes[g] != nullptr) drawColour = nodes[g]->residueColour;
      glPushMatrix();
      glTranslatef(p.x, p.y, p.z);
      glColor4f(drawColour.x, drawColour.y, drawColour.z, kTranslucent);
      if (!fullSpheres) glScalef(kSmallDeformableScale, kSmallDeformableScale, kSmallDeformableScale);
      glScalef(zoom, zoom, zoom);
      glCallList(AtomGlyphs::sphereListForEyeDistance(eye.squaredEuclideanDistance(p)));
      glPopMatrix();
      if (j + 1 < chain.size()) {
        glColor4f(kSegmentGrey, kSegmentGrey, kSegmentGrey, kTranslucent);
        drawSegment(chain[j], cylinderDisplayList);
      }
    }
  }
  renderForceArrows();
}

void ElasticNetworkModel::renderForceArrows() {
  if (!forcesShown) return;
  // The arrows are drawn from copies of the fields the servo writes, so no
  // lock is held while GL draws; what the drawing works out goes back under
  // the force lock.
  for (Atom* node : nodes) {
    if (node == nullptr) continue;
    const ForceArrowState arrow = copyForceArrow(*node);
    if (arrow.hapticForce.isZero()) continue;
    float magnitude = 0.0f;
    Vector3d colour;
    {
      auto forces = lockForces();
      magnitude = node->forceMagnitude;
      colour = node->currentArrowColour;
    }
    AtomGlyphs::renderForces(arrow, magnitude, colour);
    auto forces = lockForces();
    node->forceMagnitude = magnitude;
    node->currentArrowColour = colour;
  }
}

void ElasticNetworkModel::renderSprings() {
  if (framePositions.size() != static_cast<std::size_t>(amountOfAtoms)) copyDeformedPositions(framePositions);
  const int count = std::min<int>(static_cast<int>(framePositions.size()), static_cast<int>(nodes.size()));
  glColor3f(kSpringGrey, kSpringGrey, kSpringGrey);
  glBegin(GL_LINES);
  for (int i = 0; i + 1 < count; ++i) {
    const Atom* node = nodes[i];
    if (node == nullptr || node->connectedAtoms == nullptr) continue;
    const Vector3d& from = framePositions[i];
    for (int k = 0; k < node->amountOfConnectedAtoms; ++k) {
      const Atom* other = node->connectedAtoms[k];
      if (other == nullptr || other->index < 0 || other->index >= count) continue;
      const Vector3d& to = framePositions[other->index];
      glVertex3f(from.x, from.y, from.z);
      glVertex3f(to.x, to.y, to.z);
    }
  }
  glEnd();
}

void ElasticNetworkModel::renderSelectedAtoms() {
  if (framePositions.size() != static_cast<std::size_t>(amountOfAtoms)) copyDeformedPositions(framePositions);
  const float scale = currentZoom.load() * 6.0f + 1.5f;
  for (const Atom* node : getContactList()) {
    if (node == nullptr || node->index < 0 || node->index >= static_cast<int>(framePositions.size())) continue;
    const Vector3d& p = framePositions[node->index];
    const Vector3d& c = node->currentArrowColour;
    glPushMatrix();
    glColor4f(c.x, c.y, c.z, kTranslucent);
    glTranslatef(p.x, p.y, p.z);
    glScalef(scale, scale, scale);
    glCallList(AtomGlyphs::HR_sphereDisplayList);
    glPopMatrix();
  }
}

void ElasticNetworkModel::setRenderingSpheres(bool full) { fullSpheres = full; }
void ElasticNetworkModel::setForceRender(bool shown) { forcesShown = shown; }
