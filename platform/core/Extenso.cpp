#include "core/Extenso.h"

#include <QStringList>

namespace plat {

namespace {

const char* const kUnidadesExtenso[] = {"zero",   "um",        "dois",      "três",    "quatro",
                                        "cinco",  "seis",      "sete",      "oito",    "nove",
                                        "dez",    "onze",      "doze",      "treze",   "quatorze",
                                        "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenasExtenso[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                       "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenasExtenso[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString grupoExtenso(int n) {
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenasExtenso[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenasExtenso[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidadesExtenso[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidadesExtenso[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

struct EscalaExtenso {
    const char* singular;
    const char* plural;
};
// Index 1 is thousands: "mil" alone for one thousand.
const EscalaExtenso kEscalasExtenso[] = {{"", ""},
                                         {"mil", "mil"},
                                         {"milhão", "milhões"},
                                         {"bilhão", "bilhões"},
                                         {"trilhão", "trilhões"}};

bool terminaEmMilhaoExtenso(qint64 n) {
    return n >= 1000000 && n % 1000000 == 0;
}

QString moedaExtenso(const QString& texto, const QString& palavra, bool de) {
    const QString p = palavra.trimmed();
    if (p.isEmpty())
        return texto + QLatin1Char(' ');
    return texto + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + p;
}

}  // namespace

QString NumeroPorExtenso(qint64 numero) {
    if (numero < 0)
        return QStringLiteral("menos ") + NumeroPorExtenso(-numero);
    if (numero == 0)
        return QStringLiteral("zero");
    int grupos[5] = {};
    qint64 n = numero;
    for (int i = 0; i < 5 && n > 0; ++i, n /= 1000)
        grupos[i] = int(n % 1000);
    int ultimo = -1;  // the lowest group that is not zero
    for (int i = 0; i < 5; ++i) {
        if (grupos[i]) {
            ultimo = i;
            break;
        }
    }
    QStringList partes;
    for (int i = 4; i >= 0; --i) {
        const int g = grupos[i];
        if (!g)
            continue;
        QString texto;
        if (i == 1 && g == 1)
            texto = QStringLiteral("mil");
        else if (i == 0)
            texto = grupoExtenso(g);
        else
            texto =
                grupoExtenso(g) + QLatin1Char(' ') +
                QString::fromUtf8(g == 1 ? kEscalasExtenso[i].singular : kEscalasExtenso[i].plural);
        // "mil e cem", "dois mil e trinta", but "mil duzentos e trinta".
        if (i == ultimo && !partes.isEmpty() && (g < 100 || g % 100 == 0))
            partes << QStringLiteral("e");
        partes << texto;
    }
    return partes.join(QLatin1Char(' '));
}

QString Extenso(Currency valor, const QString& unidade, const QString& unidades,
                const QString& centavo, const QString& centavos) {
    const qint64 cents = valor.rounded(2).raw() / (Currency::kScale / 100);
    const qint64 absoluto = cents < 0 ? -cents : cents;
    const qint64 inteiro = absoluto / 100;
    const int fracao = int(absoluto % 100);
    QString texto;
    if (inteiro > 0 || fracao == 0)
        texto = moedaExtenso(NumeroPorExtenso(inteiro), inteiro == 1 ? unidade : unidades,
                             terminaEmMilhaoExtenso(inteiro));
    if (fracao > 0) {
        const QString c =
            moedaExtenso(NumeroPorExtenso(fracao), fracao == 1 ? centavo : centavos, false);
        texto = texto.isEmpty()
                    ? c
                    : (texto.endsWith(QLatin1Char(' ')) ? texto : texto + QLatin1Char(' ')) +
                          QStringLiteral("e ") + c;
    }
    if (cents < 0)
        texto = QStringLiteral("menos ") + texto;
    return texto;
}

}  // namespace plat
