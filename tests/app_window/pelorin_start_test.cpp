// The program itself: Pelorin starts, opens its window with the view and
// writes its configuration file, under the platform and GL integration it
// chooses for GLEW.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "window_fixture.h"

namespace windowtest {
namespace {

TEST_F(WindowTest, PelorinStartsWithItsWindowAndWritesItsConfiguration) {
  QProcess pelorin;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
  pelorin.setProcessEnvironment(environment);
  pelorin.setProcessChannelMode(QProcess::MergedChannels);
  pelorin.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Pelorin")), {});
  ASSERT_TRUE(pelorin.waitForStarted(10000));

  QByteArray output;
  while (!output.contains("Filename for saved config file: ") && pelorin.waitForReadyRead(20000))
    output += pelorin.readAll();
  pelorin.waitForReadyRead(500);
  output += pelorin.readAll();
  EXPECT_EQ(pelorin.state(), QProcess::Running) << output.toStdString();
  pelorin.kill();
  pelorin.waitForFinished(10000);

  EXPECT_TRUE(output.contains("GLSL is Enabled")) << "GLEW found its entry points on GLX";
  EXPECT_TRUE(output.contains("OpenGL format granted: "));
  EXPECT_EQ(readConfig(), "1\n");
}

}  // namespace
}  // namespace windowtest
