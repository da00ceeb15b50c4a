// What the main window writes out through the view: the C-alpha file with
// the deformation, the applied-force block of a session and the diagnostic
// spreadsheets. The model tells the user when a file could not be written.
#include <ostream>
#include <string>

#include "network/model/elastic_network_model.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

bool COpenGL::writeCAlphaFile(const std::string& path) { return my_XRK_Model->write_C_alphaFile(path); }

bool COpenGL::printXRK_DATA_(std::ostream& out) const { return my_XRK_Model->serialize(out); }

bool COpenGL::createSpreadSheetDiagnostics() { return my_XRK_Model->createSpreadSheetDiagnostics(); }

}  // namespace OpenGLForm
