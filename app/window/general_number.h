#pragma once
// Numbers as the window's labels show them: the shortest text that reads
// back as the same value, without trailing zeros (1.5, 20, 0.3, -12). A
// float is written as a float, never as the longer text of its double.
#include <QString>

namespace QZR {

QString generalNumber(double value);
QString generalNumber(float value);

// value rounded to the given number of decimals, halves to the even
// neighbour of the last kept digit.
double roundHalfEven(double value, int decimals);

}  // namespace QZR
