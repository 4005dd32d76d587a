#pragma once

#include <QString>

namespace boleto {

// Text helpers of the registration-service client.
class TFMXUtils {
  public:
    // The text in plain ASCII: accented letters lose their accents, a few
    // signs take their nearest ASCII form, anything else becomes "?".
    static QString RemoveAcento(const QString& AInputString);
    // Every "\u" with four hexadecimal digits, searched again from the start
    // after each replacement, becomes the character whose code is the last
    // two digits.
    static QString ReplaceHexToString(const QString& texto);
    // Pairs of hexadecimal digits to characters; the first character of the
    // result is dropped and at most 100 kept.
    static QString HexToString(const QString& texto);
    // Each character's code as two hexadecimal digits.
    static QString StringToHex(const QString& texto);
    // The list's text with every double quote removed.
    static QString ReplaceCommaText(const QString& ALista);
};

}  // namespace boleto
