/*
 * Decodes utility and tax bar codes into their four line blocks, amount and due date, and checks
 * blocks typed one at a time. Both directions take the modulus of the check digits from the third
 * character of the code. CodigoDosBlocos turns the typed blocks back into a code that
 * DecodificaCodBarFEBRABAN can read.
 */
#include "payment/CodBarFEBRABAN.h"

#include "frame/Rotinas.h"

namespace payment {

namespace {

bool somenteDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}

// A digit character's value, 0 for anything else (an absent one too).
int valorDigito(const QString& texto, int posicao) {
    if (posicao >= texto.size())
        return 0;
    const QChar c = texto[posicao];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

}  // namespace

// A code with fewer than three characters falls to 11. For "846..." the third character is "6", so
// the modulus is 10.
int ModuloCodBar(const QString& codigo) {
    const QChar c = codigo.size() > 2 ? codigo[2] : QChar();
    return c == u'6' || c == u'7' ? 10 : 11;
}

QDate VencimentoCodBar(const QString& codigo, const QDate& emissao) {
    const int inicio = codigo.mid(1, 1) == QLatin1String("6") ? 23 : 19;
    const QString texto = codigo.mid(inicio, 8);
    // mid() returns fewer than eight characters when the code ends early, so the length is tested
    // before the date is cut into year, month and day.
    if (texto.size() != 8 || !somenteDigitos(texto))
        return {};
    const QDate data(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    // A due date equal to the emission passes, and a null emission skips the comparison.
    if (!data.isValid() || (emissao.isValid() && emissao > data))
        return {};
    return data;
}

bool ValidaVencimentoCodBar(const QString& codigo, const QDate& emissao) {
    return codigo.size() == 44 && VencimentoCodBar(codigo, emissao).isValid();
}

QString DecodificaCodBarFEBRABAN(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& r) {
    // The record is emptied first, so a refusal for length or first digit leaves nothing of an
    // earlier code. A check digit refusal comes later and leaves the amount and date filled, with
    // blocks still without their digits.
    r = TCodBarFEBRABAN{};
    if (codigo.size() > 44)
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    if (!codigo.startsWith(u'8'))
        return QStringLiteral(
            "Atenção! O código informado não é de conta de consumo ou tributo: "
            "esses códigos começam por 8.");
    r.codigoBarra = codigo;
    r.linhaDigitavelBloco1 = codigo.mid(0, 11);
    r.linhaDigitavelBloco2 = codigo.mid(11, 11);
    r.linhaDigitavelBloco3 = codigo.mid(22, 11);
    r.linhaDigitavelBloco4 = codigo.mid(33, 11);
    // Eleven digits of cents: "00000012345" is 12345 cents, or 123.45. With any other character
    // among them the amount keeps its initial value.
    const QString centavos = codigo.mid(4, 11);
    if (somenteDigitos(centavos))
        r.Valor = plat::Currency::fromRaw(centavos.toLongLong() * (plat::Currency::kScale / 100));
    r.DataVencimento = VencimentoCodBar(codigo, emissao);

    const int modulo = ModuloCodBar(codigo);
    // The general digit at index 3 is cut out of its own calculation: 3 + 40 leaves 43 characters
    // of a full code.
    const int geral = frame::CheckDigitMod10Mod11(codigo.left(3) + codigo.mid(4, 40), modulo);
    if (geral != valorDigito(codigo, 3))
        return QStringLiteral("Atenção! Dígito Verificador não confere!");
    // The remainder by 10 keeps the added digit to one character, so a block of 11 becomes 12.
    for (QString* bloco : {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2,
                           &r.linhaDigitavelBloco3, &r.linhaDigitavelBloco4})
        *bloco += QString::number(frame::CheckDigitMod10Mod11(*bloco, modulo) % 10);
    return {};
}

ResultadoBloco ChecaBlocoLinha(const std::array<QString, 4>& blocos, int indice) {
    const QString& bloco = blocos[size_t(indice)];
    if (bloco.isEmpty())
        return ResultadoBloco::Ignora;
    if (bloco.size() != 12)
        return ResultadoBloco::Tamanho;
    // Block 1 must come first because it holds the character that chooses the modulus for all
    // four.
    if (blocos[0].size() < 12)
        return ResultadoBloco::Bloco1;
    const int modulo = ModuloCodBar(blocos[0]);
    if (frame::CheckDigitMod10Mod11(bloco.left(11), modulo) != valorDigito(bloco, 11))
        return ResultadoBloco::Digito;
    return ResultadoBloco::Valido;
}

QString MensagemBloco(ResultadoBloco resultado) {
    switch (resultado) {
        case ResultadoBloco::Tamanho:
            return QStringLiteral(
                "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por "
                "favor verifique.");
        case ResultadoBloco::Bloco1:
            return QStringLiteral(
                "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais "
                "blocos. Por favor verifique.");
        case ResultadoBloco::Digito:
            return QStringLiteral("Atenção! Dígito Verificardo não confere!");
        default:
            return {};
    }
}

QString CodigoDosBlocos(const std::array<QString, 4>& blocos) {
    QString codigo;
    int total = 0;
    for (const QString& b : blocos) {
        total += int(b.size());
        codigo += b.left(11);
    }
    // Four blocks of 12 make 48 and give 4 x 11 = 44 digits.
    return total == 48 ? codigo : QString();
}

}  // namespace payment
