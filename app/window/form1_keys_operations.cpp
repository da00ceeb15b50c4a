// Operations of the window that no control or key is wired to: zoom steps,
// the workspace box, the stereo eyes and the probe radius entry.
#include <QCheckBox>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/dialogs/input_dialog.h"
#include "app/dialogs/marshal_string.h"
#include "app/window/form1.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr float kDefaultProbeRadius = 1.52f;
constexpr float kSmallestProbeRadius = 0.1f;
const char* const kNumberEntryError = "Number Entry Error";

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The decimal number the text starts with. "nan", "inf" and values beyond a
// float read as no number: a probe needs a finite radius.
std::optional<float> readRadius(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  float value = 0.0f;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void Form1::zoomMoleculeIn_Click() { OpenGL->scrollUp(); }
void Form1::zoomMoleculeOut_Click() { OpenGL->scrollDown(); }
void Form1::zoomViewIn_Click() { OpenGL->scrollUpView(); }
void Form1::zoomViewOut_Click() { OpenGL->scrollDownView(); }
void Form1::checkBox1_CheckedChanged() { OpenGL->toggleWorkspace(hapticsTranslate->isChecked()); }
void Form1::swapEyes_CheckedChanged() { OpenGL->toggleEyeSeperation(); }

void Form1::modifyProbeSizeToolStripMenuItem_Click() {
  MyNamespace::InputDialog dialog(this);
  float radius = kDefaultProbeRadius;
  if (dialog.exec() == QDialog::Accepted) {
    std::string text;
    MarshalString(dialog.getValue(), text);
    const std::optional<float> typed = readRadius(trimmed(text));
    if (!typed)
      ui::showMessage("Non number entered, defaulting probe sphere radius to 1.52 Å.", kNumberEntryError);
    else if (*typed < kSmallestProbeRadius)
      ui::showMessage("Number entered too low, defaulting probe sphere radius to 1.52 Å.", kNumberEntryError);
    else
      radius = *typed;
  } else {
    ui::showMessage("Defaulting probe sphere radius to 1.52 Å.", kNumberEntryError, ui::Buttons::OK,
                    ui::Icon::Information);
  }
  OpenGL->setNewSphereSize(radius);
}

}  // namespace QZR
