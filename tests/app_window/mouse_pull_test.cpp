// Pulling 1UBI with the mouse alone: the pointer-driven device, fed by the
// real window from synthetic pointer events, with its servo thread and the
// simulation thread running as in the program.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <GL/glu.h>

#include "dialog_turns.h"
#include "haptics/frame_matrices.h"
#include "haptics/haptics.h"
#include "haptics/molecule_frame.h"
#include "math/arcball.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/simulated_device.h"
#include "platform/ui/scripted_prompter.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The length of a pull in pixels. frontNode keeps this much extra room on the right so that the
// whole drag stays in the view; as a camera pan it is 60 / 50 = 1.2 units.
constexpr int kDragPixels = 60;

// The fixture analyses 1UBI through File > Open and lets the pointer drive the simulated device.
// The servo and simulation threads run freely, so the tests wait for a state with qWaitFor, which
// also keeps the window's event loop going, instead of expecting it right after an event.
class MousePullTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hdal::sim::reset();
    // Chosen before the window is shown, so that the device it opens is already the pointer's.
    hdal::sim::useBackend(hdal::sim::Backend::Pointer);
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
    fs::create_directories(home / "results");
    // Has to equal the number of entries in the list below; a dialog that never came up leaves the
    // count short and ends the setup.
    const int steps = 6;
    DialogTurns turns({click("loadFromCorv"), choose({QStringLiteral(CORVANE_TEST_DATA_DIR "/1UBI.pdb")}),
                       typeCutoff(QStringLiteral("11")), choose({QString::fromStdString((home / "results").string())}),
                       click("okButton"), click("okButton")});
    window->openFile();
    ASSERT_EQ(turns.answered(), steps);
    ASSERT_TRUE(view().pointerDriven()) << "no device opened: the mouse drives one";
    // The text after << is evaluated only when the check fails, so messages()[0] is read only when
    // there is a message.
    EXPECT_TRUE(prompter.messages().empty()) << "no device message: " << prompter.messages()[0].text;
    // Device input counts only after the first entry, so no test may start before it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->firstEntry; }, 20000)) << "the resting stylus enters";
    QTest::qWait(100);
  }
  // The window goes first, so that the simulator is not reset while the window still uses it.
  void TearDown() override {
    WindowTest::TearDown();
    hdal::sim::reset();
  }

  OpenGLForm::COpenGL& view() { return window->view(); }
  ElasticNetworkModel& model() { return *view().my_XRK_Model; }

  // The node nearest the eye: nothing drawn lies in front of its centre.
  int frontNode() {
    const float* m = view().haptics->getTransform();
    int front = -1;
    double nearest = 0.0;
    for (std::size_t i = 0; i < model().framePositions.size(); ++i) {
      const Vector3d w = haptics::toWorldSpace(model().framePositions[i], m);
      // The model's positions are first brought to world space with the device's transform, then
      // projected with the frame's matrices. z is the window depth, smaller when nearer to the
      // eye.
      double x, y, z;
      gluProject(w.x, w.y, w.z, modelView, projection, viewport, &x, &y, &z);
      // A margin of 100 pixels on each side, and 60 more on the right for the drag. In a viewport
      // 800 wide starting at 0, x has to lie between 100 and 640.
      if (x < viewport[0] + 100 || x > viewport[0] + viewport[2] - 100 - kDragPixels || y < viewport[1] + 100 ||
          y > viewport[1] + viewport[3] - 100)
        continue;
      // The first node inside the margin is always taken; after that only a strictly nearer one
      // replaces it.
      if (front < 0 || z < nearest) {
        front = static_cast<int>(i);
        nearest = z;
      }
    }
    return front;
  }
  // Where the node's centre shows, in the main window.
  QPoint onScreen(int node) {
    int x = 0, y = 0;
    EXPECT_TRUE(view().nodeInViewWindow(node, x, y));
    // nodeInViewWindow answers in the view's own coordinates, and the pointer events need the main
    // window's, so the view's position is added.
    return QPoint(x + view().cp.x, y + view().cp.y);
  }

  void move(QPoint to, Qt::MouseButtons held) {
    QMouseEvent event(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
  }
  // Press, a drag of dx in small steps at about 200 events a second, and a
  // moment for the pull to settle; the button stays down.
  void pressAndDrag(QPoint from, int dx, Qt::MouseButton button) {
    // The pointer first hovers without a button, giving the stylus time to reach the node before
    // the press takes hold of it.
    move(from, Qt::NoButton);
    QTest::qWait(30);
    QTest::mousePress(window.get(), button, Qt::NoModifier, from);
    QTest::qWait(30);
    for (int step = 1; step <= 12; ++step) {
      // Multiplying before dividing keeps the integer steps exact: 60 * 1 / 12 = 5 pixels at
      // first, and 60 * 12 / 12 = 60 at the end.
      move(from + QPoint(dx * step / 12, 0), button);
      QTest::qWait(5);
    }
    QTest::qWait(400);
  }
  void drag(QPoint from, int dx, Qt::MouseButton button) {
    pressAndDrag(from, dx, button);
    QTest::mouseRelease(window.get(), button, Qt::NoModifier, from + QPoint(dx, 0));
  }
  // The largest single coordinate, not the longest displacement vector; abs makes both directions
  // count.
  double largestDisplacement() {
    double largest = 0.0;
    for (int i = 0; i < model().threeN; ++i) largest = std::max(largest, std::abs(model().displacement[i]));
    return largest;
  }

  // A copy of all threeN values, so that a comparison works on one set while the simulation goes
  // on.
  std::vector<double> displacement() {
    return {model().displacement.get(), model().displacement.get() + model().threeN};
  }
  // Y times the node's kept force.
  std::vector<double> responseTo(int node) {
    const Atom& atom = *model().nodes[static_cast<std::size_t>(node)];
    const double f[3] = {atom.appliedForce.x, atom.appliedForce.y, atom.appliedForce.z};
    const int n = model().threeN;
    std::vector<double> out(static_cast<std::size_t>(n), 0.0);
    // The matrix is n x n by rows, and node k has the columns 3k to 3k + 2: for node 2 these are
    // 6, 7 and 8. With force on one node only, the other columns add nothing.
    for (int j = 0; j < n; ++j)
      for (int a = 0; a < 3; ++a) out[static_cast<std::size_t>(j)] += model().responseMatrix[j * n + 3 * node + a] * f[a];
    return out;
  }
  // The length of a - b over the length of b. For a = (3, 4) and b = (3, 0) it is 4 / 3. When b is
  // all zero the plain length of the difference is returned, which avoids a division by zero. Both
  // vectors need the same size.
  static double relativeDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0.0, s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      d += (a[i] - b[i]) * (a[i] - b[i]);
      s += b[i] * b[i];
    }
    return s == 0.0 ? std::sqrt(d) : std::sqrt(d / s);
  }

  // A member, so it already exists when SetUp opens the file and can collect the messages of the
  // load.
  ui::ScriptedPrompter prompter;
};

TEST_F(MousePullTest, APullKeptWithSaveForcesIsTheNetworksResponseToTheForceAlongTheDrag) {
  // Set before the pull, since it decides whether the force outlives the release.
  window->saveForces->setChecked(true);
  ASSERT_NE(model().responseMatrix, nullptr) << "1UBI is solved with its response matrix";
  const int node = frontNode();
  ASSERT_GE(node, 0);
  const QPoint at = onScreen(node);
  pressAndDrag(at, kDragPixels, Qt::LeftButton);
  // What a Falcon user would feel, shown: the pulled residue and its force.
  const Atom& pulled = *model().nodes[static_cast<std::size_t>(node)];
  const QString residue = QString::fromStdString(pulled.getResidueName() + " " + pulled.getResidue());
  // Reads the text afresh on each call, so the wait below sees the panel's later updates.
  const auto panel = [&] { return window->realTimeForceBox2->toPlainText(); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel().contains("Contacted Residue: " + residue); }, 15000))
      << panel().toStdString();
  EXPECT_FALSE(panel().contains("Haptic Force Applied: 0 N")) << panel().toStdString();
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, at + QPoint(kDragPixels, 0));

  // Read after the release: only the force kept by the checkbox can still be in the list.
  const std::vector<Atom*> kept = view().getAtomContactList();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->index, node);
  // The model pulls against the kept haptic force, the hand's way: along
  // the drag, which is +x in the view's frame.
  const Vector3d alongDrag =
      haptics::rotateToWorld(Vector3d::normalize(kept[0]->appliedForce), view().haptics->getTransform());
  // The vector has length 1, so x is the cosine of its angle to the drag; above 0.95 means within
  // about 18 degrees.
  EXPECT_GT(alongDrag.x, 0.95) << alongDrag.x << " " << alongDrag.y << " " << alongDrag.z;
  EXPECT_GT(kept[0]->appliedForce.size(), 0.0f);

  // The simulation approaches the static answer over time, so the comparison is repeated until the
  // displacement agrees with matrix times force to one part in a million.
  ASSERT_TRUE(QTest::qWaitFor([&] { return relativeDifference(displacement(), responseTo(node)) < 1e-6; }, 15000))
      << relativeDifference(displacement(), responseTo(node));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->appliedForcesTextBox->toPlainText().contains(residue); }, 15000))
      << window->appliedForcesTextBox->toPlainText().toStdString();

  const fs::path exported = home / "pulled_1ubi.pdb";
  {
    // The turns wait for the file dialog that the menu action opens, and trigger returns after it
    // has been answered.
    DialogTurns turns({choose({QString::fromStdString(exported.string())})});
    window->saveAsToolStripMenuItem->trigger();
    EXPECT_EQ(turns.answered(), 1);
  }
  std::ifstream in(exported);
  std::string line;
  bool remark = false;
  while (std::getline(in, line)) remark = remark || line.rfind("REMARK", 0) == 0;
  EXPECT_TRUE(remark) << "the export records the kept force";
  window->grab().save(QString::fromStdString((fs::current_path() / "mouse_pull_1ubi.png").string()));
}

TEST_F(MousePullTest, WithoutSaveForcesEveryNodeReturnsToRest) {
  const int node = frontNode();
  ASSERT_GE(node, 0);
  const QPoint at = onScreen(node);
  pressAndDrag(at, kDragPixels, Qt::LeftButton);
  // The node has to be seen pulled first; otherwise a pull that never began would pass for a
  // return to rest.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().getAtomContactList().size() == 1 && largestDisplacement() > 0.1; },
                              15000))
      << "the node is pulled";
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, at + QPoint(kDragPixels, 0));
  // The release ramp takes up to 870 servo ticks, longer on a loaded machine.
  const auto atRest = [&] { return largestDisplacement() < 1e-9 && view().getAtomContactList().empty(); };
  EXPECT_TRUE(QTest::qWaitFor(atRest, 15000)) << largestDisplacement();
}

// The contact highlight shows where the pointer touches; away from the
// molecule, even at the view's corners, the stylus waits inside the walls
// and the molecule stays where it is.
TEST_F(MousePullTest, HoveringTouchesTheNodeUnderThePointerAndElsewhereNothingPans) {
  const int node = frontNode();
  ASSERT_GE(node, 0);
  move(onScreen(node), Qt::NoButton);
  // Compares pointers, so it must be this very node and not one close by.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().getCurrentAtom() == model().nodes[static_cast<std::size_t>(node)]; }, 2000));
  EXPECT_FALSE(view().getTranslates()) << "no edge panning while the stylus is at a node beyond the walls";

  const float* t = view().haptics->getTVEC();
  // Copies the three numbers, so that the later comparisons are against the position before the
  // pointer moved off.
  const Vector3d before(t[0], t[1], t[2]);
  // Two opposite corners, each 5 pixels inside the view, where a stylus at the walls would be most
  // likely to set off edge panning.
  const QPoint corner(view().cp.x + 5, view().cp.y + 5);
  const QPoint far(view().cp.x + view().cp.width - 5, view().cp.y + view().cp.height - 5);
  for (const QPoint& p : {corner, far}) {
    move(p, Qt::NoButton);
    QTest::qWait(300);
    EXPECT_EQ(view().getCurrentAtom(), nullptr);
    t = view().haptics->getTVEC();
    EXPECT_EQ(Vector3d(t[0], t[1], t[2]), before) << "the molecule moved by itself";
    EXPECT_TRUE(view().getTranslates()) << "Auto Scroll Mode is the user's again";
  }
}

TEST_F(MousePullTest, ShiftWheelMovesTheHeldStylusInDepthAndTheWheelAloneZooms) {
  const int node = frontNode();
  ASSERT_GE(node, 0);
  const QPoint at = onScreen(node);
  // With dx = 0 all twelve moves land on the node itself, so the button is held with the stylus at
  // its anchor.
  pressAndDrag(at, 0, Qt::LeftButton);
  const Atom& pulled = *model().nodes[static_cast<std::size_t>(node)];
  EXPECT_LT(pulled.hapticForce.size(), 0.5f) << "on the node itself the pull is nearly nothing";
  const float camera = view().newCamZ;
  for (int step = 0; step < 3; ++step) {
    QWheelEvent away(QPointF(at), window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::LeftButton,
                     Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &away);
  }
  QTest::qWait(300);
  EXPECT_EQ(view().newCamZ, camera) << "Shift and the wheel do not zoom";
  // Three steps of 6 units away from the eye: 18 units from the anchor,
  // (18 - 6) / 6 = 2 N, the model pulled into the screen.
  EXPECT_NEAR(pulled.hapticForce.size(), 2.0f, 0.2f);
  // In the view's frame +z points to the viewer, so a pull into the screen has a z near -1.
  const Vector3d into = haptics::rotateToWorld(Vector3d::normalize(pulled.appliedForce), view().haptics->getTransform());
  EXPECT_LT(into.z, -0.9f);
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, at);

  QWheelEvent zoom(QPointF(at), window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.get(), &zoom);
  EXPECT_LT(view().newCamZ, camera) << "the wheel alone zooms in";
}

TEST_F(MousePullTest, ARightDragTurnsTheMoleculeByTheArcballAndALeftDragOnEmptySpacePans) {
  // Close to the view's corner, away from the molecule, so neither drag starts on a node.
  const QPoint from(view().cp.x + 30, view().cp.y + 30), to(from + QPoint(kDragPixels, 0));
  drag(from, kDragPixels, Qt::RightButton);
  QTest::qWait(50);
  // The expected rotation comes from a separate arcball of the view's size, given only the press
  // and the end point. The twelve moves in between must therefore not add up to anything else.
  ArcBall_t ball(view().myComponentWidth, view().myComponentHeight);
  ball.click({static_cast<float>(from.x()), static_cast<float>(from.y())});
  Tuple4f_t q{};
  ball.drag({static_cast<float>(to.x()), static_cast<float>(to.y())}, &q);
  Matrix3f_t expected = Matrix3f_t::identity();
  Matrix3fSetRotationFromQuat4f(expected, q);
  const float* turned = view().haptics->getHapticsThisRot();
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(turned[i], expected.M[i], 1e-5) << i;
  bool rotated = false;
  // i % 4 == 0 picks the diagonal entries 0, 4 and 8, so this compares with the identity and makes
  // sure that the drag turned anything at all.
  for (int i = 0; i < 9; ++i) rotated = rotated || std::abs(turned[i] - (i % 4 == 0 ? 1.0f : 0.0f)) > 1e-3;
  EXPECT_TRUE(rotated);

  const float xCam = view().xCam;
  drag(from, kDragPixels, Qt::LeftButton);
  // The left drag goes 60 pixels to the right, so xCam falls by 60 / 50 = 1.2.
  EXPECT_FLOAT_EQ(view().xCam, xCam - kDragPixels / 50.0f) << "the camera pans as before";
  EXPECT_TRUE(view().getAtomContactList().empty()) << "nothing pulled";
}

}  // namespace
}  // namespace windowtest
