/*
 * Brings a PIX key into its stored form and checks it, branching on the two-digit type code. The
 * check for a CPF or CNPJ normalises the key itself, so callers may pass it as typed.
 */
#include "frame/ChavePix.h"

namespace frame {

namespace {

QString soDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// A CPF or CNPJ is written with ".", "-" and "/" between its groups.
QString semPontuacao(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace())
            r += c;
    return r;
}

}  // namespace

QString NormalizaChavePix(const QString& tipo, const QString& chave) {
    const QString t = chave.trimmed();
    // Returned before the phone branch, which would otherwise make "+55" out of nothing.
    if (t.isEmpty())
        return t;
    if (tipo == QLatin1String("01")) {
        const QString digitos = soDigitos(t);
        // The digits are taken either way: "(11) 98765-4321" gives "+5511987654321", while a
        // leading "+" keeps the country code typed.
        return t.startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digitos
                                              : QStringLiteral("+55") + digitos;
    }
    if (tipo == QLatin1String("02") || tipo == QLatin1String("04"))
        return t.toLower();
    if (tipo == QLatin1String("03"))
        return semPontuacao(t);
    return t.toUpper();
}

ErroChavePix ChavePixValida(const QString& tipo, const QString& chave) {
    if (chave.trimmed().isEmpty())
        return ErroChavePix::Nenhum;
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        return ErroChavePix::Email;
    if (tipo == QLatin1String("03")) {
        const QString n = NormalizaChavePix(tipo, chave);
        // semPontuacao leaves letters in, so length alone is not enough: "123.456.789-0A" shrinks
        // to 11 characters but fails the digit comparison.
        if ((n.size() != 11 && n.size() != 14) || soDigitos(n) != n)
            return ErroChavePix::CpfCnpj;
    }
    return ErroChavePix::Nenhum;
}

int TamanhoMaximoChavePix(const QString& tipo) {
    if (tipo == QLatin1String("01") || tipo == QLatin1String("03"))
        return 14;
    return tipo == QLatin1String("02") ? 77 : 40;
}

}  // namespace frame
