#pragma once

#include <QString>
#include <QStringList>

#include "core/Value.h"

// Small free-standing routines on texts and numbers: digit filters and zero
// filling for fixed-width files, boleto check digits, number and CNPJ
// formatting, clean-up of file names and e-mail addresses, and the module's
// reversible text scrambler. Positions count from 1, as in the file layouts.
namespace frame {

// Text routines.
QString SomenteNumeros(const QString& text);
// Only the blank character counts as a space in these three.
QString RemoveEspacos(const QString& text);
QString RemoveEspacosEsquerda(const QString& text);
QString RemoveEspacosDireita(const QString& text);
QString ReplicaCaractere(QChar character, int count);
QString ReplicaTexto(const QString& text, int count);
QString Espacos(int count);
// Zeros for (width - length of the text as given), then the trimmed text;
// never cut.
QString ZerosEsquerda(const QString& text, int width);
// The digits as a number of at least 15 digits.
QString FormataNumero15(const QString& text);
// Deletes count characters from position on (nothing when position is outside).
QString RemoveTrecho(const QString& text, int position, int count);
// Rewrites the text as 99.999.999/9999-99; throws plat::ConvertError when it
// holds no digit or more than 14 significant ones.
void FormataCNPJ(QString& text);
QString RemoveCaracteresInvalidos(const QString& text);
QString NomeArquivoValido(const QString& text);
// Line breaks removed, then split at any of the separator characters; empty
// pieces are kept, an empty text gives no piece.
QStringList SeparaTexto(const QString& text, const QString& separators);
plat::Value EscolheValor(const plat::Value& condition, const plat::Value& thenValue,
                         const plat::Value& elseValue);
// Full path of the library's own file (not the host program's).
QString NomeArquivoModulo();

// Number and check routines.
// "1.234,56" -> 1234.56; the default when the text is not a number.
double TextoParaNumero(const QString& text, double defaultValue);
// Check digit by modulus 10 (weights 2,1,...; digits of each product added)
// or 11 (weights 2..9); non-digits are skipped; 0 for any other modulus.
int CheckDigitMod10Mod11(const QString& number, int modulus);
// Bradesco agency or account digit of a number of at most 7 digits ("0" to
// "9", or "P" for a remainder of 1); throws plat::ConvertError for anything else.
QString DigitoContaBradesco(const QString& number);
// General check digit (position 5) of a 44-digit boleto bar code. Missing
// positions count as zero; a longer text is invalid; a non-digit throws
// plat::ConvertError.
bool BarcodeCheckDigitValid(const QString& barcode);
// The three field check digits of a 47-digit "linha digitável" (positions 10,
// 21, 32); the general digit and the value are not checked here. Missing
// positions count as zero; a longer text is invalid; a non-digit throws
// plat::ConvertError.
bool TypeableLineValid(const QString& line);
// Check digit by modulus 11 over the digits of the text, weights 2, 3, ...
// from the right up to maxWeight and again from 2; a rest below 2 gives 0
// (the CPF and CNPJ rule: maxWeight 11 for a CPF, 9 for a CNPJ).
int DigitoModulo11(const QString& digits, int maxWeight);
// Exactly 11 (CPF) or 14 (CNPJ) digits, punctuation aside, whose last two are
// the check digits of the others.
bool CPFValido(const QString& text);
bool CNPJValido(const QString& text);
bool CaracteresEmailValidos(const QString& text);
bool ValidaEmail(const QString& text);

// Reversible scrambler: mode "E" scrambles, "D" unscrambles, anything else
// gives "". The key is the caller's key followed by the installation's fixed
// key (see ScrambleFixedKey). "D" of a text that is not hexadecimal throws
// plat::ConvertError, and so does "E" of a text it could not read back (a
// character outside U+0001..U+00FE: "€", a dash, NUL, "ÿ") and either mode
// with a key character past U+00FF.
QString ScrambleText(const QString& mode, const QString& text, const QString& callerKey);
// The installation's fixed key: the environment variable COBRANCA_SCRAMBLE_KEY,
// else "scrambler/fixedKey" of the user's settings file (Cobranca/cobranca.ini),
// else the key every installation has used so far, so stored texts still decode.
QString ScrambleFixedKey();

}  // namespace frame
