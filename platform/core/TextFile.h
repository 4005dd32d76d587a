#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace plat {

// The bank and host files this module reads and writes are plain text lines
// in Windows-1252 (the code page of the Brazilian banks' and the ERP's files).

// The file's lines, without their ends. CR, LF and CR LF each end a line, so a
// file saved on any system reads the same; a last line without an end is kept,
// and nothing after the last end counts as a line.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Windows-1252 to text; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as Windows does.
QString fromWindows1252(const QByteArray& bytes);
// Text to Windows-1252; a character the code page cannot hold becomes '?'.
QByteArray toWindows1252(const QString& text);
// Whether every character of the text has a Windows-1252 byte.
bool fitsWindows1252(const QString& text);

}  // namespace plat
