#pragma once
// Collects what the console prints between capture() and captured(), in
// place of standard output. Lines from any thread are collected, those
// queued by the servo tick included.
#include <string>

namespace testconsole {

// Starts collecting with an empty record.
void capture();
// Stops collecting and returns everything printed since capture().
std::string captured();

}  // namespace testconsole
