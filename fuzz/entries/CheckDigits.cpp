// Check digits and the fixed-width field routines of the boleto engine and
// of the module's own routines, over any text.
#include "Entries.h"
#include "Input.h"
#include "billing/boCob237.h"
#include "billing/boCobranca.h"
#include "core/Error.h"
#include "frame/Rotinas.h"

namespace fuzz {

namespace {

// An empty text passes only for a count of 0, and digits of other scripts fail, since only the
// characters '0' to '9' are accepted.
bool digits(const QString& text, int count) {
    if (text.size() != count)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void frameRoutines(const QString& number) {
    for (int modulus : {10, 11}) {
        const int d = frame::CheckDigitMod10Mod11(number, modulus);
        require(d >= 0 && d <= 9, "a check digit out of 0-9");
    }
    refusable([&] {
        const QString d = frame::DigitoContaBradesco(number);
        require(digits(d, 1) || d == QLatin1String("P"), "a bad account digit");
    });
    refusable([&] { frame::BarcodeCheckDigitValid(number); });
    refusable([&] { frame::TypeableLineValid(number); });
    refusable([&] {
        // The call gets a copy, so number stays unchanged for the calls below.
        QString cnpj = number;
        frame::FormataCNPJ(cnpj);
    });
    frame::SomenteNumeros(number);
    // The width never exceeds the text's length: 7 characters ask for width 7, but 25 ask for
    // width 5.
    frame::ZerosEsquerda(number, int(number.size() % 20));
    frame::FormataNumero15(number);
}

void billingRoutines(const QString& number, const QString& mask, int base, int width) {
    using namespace billing;
    refusable([&] { require(digits(Modulo10(number), 1), "a bad modulus-10 digit"); });
    refusable([&] { require(digits(Modulo11(number, base, false), 1), "a bad modulus-11 digit"); });
    // With the last argument true the result is not held to a single digit; the call is only run.
    refusable([&] { Modulo11(number, base, true); });
    refusable([&] { require(digits(Modulo11Peso9(number), 1), "a bad weight-9 digit"); });
    refusable([&] { require(digits(Modulo10Peso1973(number), 1), "a bad 1973 digit"); });
    refusable([&] { Modulo11Safra(number, base, false); });
    refusable([&] { require(digits(DigitosAsbace(number), 2), "bad Asbace digits"); });
    refusable([&] { TboBanco237::DigitoP(number); });
    // This field and the next must come out exactly width characters long, even when width is 0 or
    // number is longer than it.
    require(Zeros(number, width).size() == width, "a zero-filled field of another width");
    // The base doubles as a flag here: 11 gives 1, 4 gives 0. An empty mask has no first character
    // to pass, so a blank stands in.
    require(
        Formatar(number, width, base % 2, mask.isEmpty() ? QChar(u' ') : mask[0]).size() == width,
        "a field of another width");
    FormatarMascara(mask, number);
    ExtrairNumero(number);
}

}  // namespace

// Parts: the number, an edit mask, a byte for the modulus-11 base (2-11) and
// a byte for a field width.
int checkDigits(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const QString number = in.text();
    const QString mask = in.text();
    // A byte of 13 gives base 5. The parts are taken in sequence, so reordering these reads
    // changes what an existing input means.
    const int base = 2 + in.small() % 10;
    const int width = in.small() % 64;
    frameRoutines(number);
    billingRoutines(number, mask, base, width);
    return 0;
}

}  // namespace fuzz
