#include "ie/InscricaoEstadual.h"

#include <QHash>
#include <functional>
#include <initializer_list>

namespace plat {

namespace {

// Only the check digits are verified, not the number ranges a state hands
// out: several states have opened new leading digits over the years (the
// Federal District 08, Goiás 20, Pará 75, Ceará 07), and a registration they
// issued must not be refused.

int val(QChar c) {
    return c.unicode() - '0';
}

// Weights 2, 3, ... maxWeight, 2, 3, ... from the rightmost digit leftwards.
int sumFromRight(QStringView digits, int maxWeight = 9) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += val(digits[i]) * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    return sum;
}

int sumWeighted(QStringView digits, std::initializer_list<int> weights) {
    int sum = 0;
    qsizetype i = 0;
    for (const int w : weights)
        sum += val(digits[i++]) * w;
    return sum;
}

// The most common rule: 11 minus the remainder, 0 when that gives 10 or 11.
int mod11(int sum) {
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder, less 10 when that gives 10 or 11.
int mod11Minus10(int sum) {
    const int d = 11 - sum % 11;
    return d >= 10 ? d - 10 : d;
}

// 10 times the sum, remainder by 11, 0 for 10.
int times10Mod11(int sum) {
    const int d = sum * 10 % 11;
    return d == 10 ? 0 : d;
}

// The last of `length` digits is mod11 of the ones before it.
bool lastDigitMod11(QStringView d, qsizetype length, int maxWeight = 9) {
    return d.size() == length &&
           mod11(sumFromRight(d.first(length - 1), maxWeight)) == val(d[length - 1]);
}

// The last two digits each by mod11 of all the digits before them.
bool twoDigitsMod11(QStringView d, qsizetype length, int maxWeight = 9) {
    return d.size() == length && lastDigitMod11(d.first(length - 1), length - 1, maxWeight) &&
           lastDigitMod11(d, length, maxWeight);
}

bool nine(QStringView d) {
    return lastDigitMod11(d, 9);
}

bool acre(QStringView d) {
    return twoDigitsMod11(d, 13);
}

bool alagoas(QStringView d) {
    return d.size() == 9 && times10Mod11(sumFromRight(d.first(8))) == val(d[8]);
}

// The weight sum starts from a constant that depends on the number's range,
// and a result of 11 gives a range-dependent digit.
bool amapa(QStringView d) {
    if (d.size() != 9)
        return false;
    const int number = d.first(8).toInt();
    int p = 0;
    int eleven = 0;
    if (number >= 3000001 && number <= 3017000) {
        p = 5;
    } else if (number >= 3017001 && number <= 3019022) {
        p = 9;
        eleven = 1;
    }
    int digit = 11 - (p + sumFromRight(d.first(8))) % 11;
    if (digit == 10)
        digit = 0;
    if (digit == 11)
        digit = eleven;
    return digit == val(d[8]);
}

bool amazonas(QStringView d) {
    if (d.size() != 9)
        return false;
    const int sum = sumFromRight(d.first(8));
    return (sum < 11 ? 11 - sum : mod11(sum)) == val(d[8]);
}

// Eight or nine digits ending in two check digits; the last is computed first
// and takes part in the other. The modulus depends on the first digit (eight
// digits) or the second (nine).
bool bahia(QStringView d) {
    if (d.size() != 8 && d.size() != 9)
        return false;
    const QChar kind = d[d.size() == 8 ? 0 : 1];
    const bool by11 =
        kind == QLatin1Char('6') || kind == QLatin1Char('7') || kind == QLatin1Char('9');
    auto digit = [&](int sum) {
        if (by11)
            return mod11(sum);
        const int r = sum % 10;
        return r == 0 ? 0 : 10 - r;
    };
    const QString base = d.first(d.size() - 2).toString();
    const int second = digit(sumFromRight(base));
    const int first = digit(sumFromRight(base + QChar('0' + second)));
    return val(d[d.size() - 2]) == first && val(d[d.size() - 1]) == second;
}

bool goias(QStringView d) {
    if (d.size() != 9)
        return false;
    const int number = d.first(8).toInt();
    const int r = sumFromRight(d.first(8)) % 11;
    if (number == 11094402)
        return d[8] == QLatin1Char('0') || d[8] == QLatin1Char('1');
    int digit = 11 - r;
    if (r == 0)
        digit = 0;
    if (r == 1)
        digit = number >= 10103105 && number <= 10119997 ? 1 : 0;
    return digit == val(d[8]);
}

// Shorter registrations are completed with zeros on the left.
bool matoGrosso(QStringView d) {
    if (d.isEmpty() || d.size() > 11)
        return false;
    const QString padded = d.toString().rightJustified(11, QLatin1Char('0'));
    return lastDigitMod11(padded, 11);
}

// First digit: a zero goes in after the municipality code, the digits are
// weighted 1, 2, 1, 2... from the left and the digits of the products added;
// second digit: modulus 11 with weights 2 to 11.
bool minasGerais(QStringView d) {
    if (d.size() != 13)
        return false;
    const QString first = d.first(3).toString() + QLatin1Char('0') + d.sliced(3, 8).toString();
    int sum = 0;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const int product = val(first[i]) * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    return (10 - sum % 10) % 10 == val(d[11]) && lastDigitMod11(d, 13, 11);
}

bool parana(QStringView d) {
    return twoDigitsMod11(d, 10, 7);
}

// Nine digits (e-Fisco, two check digits) or the older fourteen.
bool pernambuco(QStringView d) {
    if (d.size() == 9)
        return twoDigitsMod11(d, 9);
    return d.size() == 14 &&
           mod11Minus10(sumWeighted(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == val(d[13]);
}

bool rioDeJaneiro(QStringView d) {
    return lastDigitMod11(d, 8, 7);
}

bool rioGrandeDoNorte(QStringView d) {
    if (d.size() != 9 && d.size() != 10)
        return false;
    const qsizetype n = d.size() - 1;
    return times10Mod11(sumFromRight(d.first(n), int(n) + 1)) == val(d[n]);
}

bool rioGrandeDoSul(QStringView d) {
    return lastDigitMod11(d, 10);
}

// Fourteen digits since 2000; the older nine carry a municipality code that
// does not count.
bool rondonia(QStringView d) {
    if (d.size() == 14)
        return mod11Minus10(sumFromRight(d.first(13))) == val(d[13]);
    return d.size() == 9 && mod11Minus10(sumFromRight(d.sliced(3, 5))) == val(d[8]);
}

bool roraima(QStringView d) {
    return d.size() == 9 && sumWeighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == val(d[8]);
}

// Twelve digits with check digits at 9 and 12; a rural producer's "P" is
// followed by twelve digits with one check digit at 9. The digit is the last
// figure of the remainder by 11.
bool saoPaulo(QStringView d, bool rural) {
    if (d.size() != 12)
        return false;
    const int first = sumWeighted(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    if (first != val(d[8]))
        return false;
    return rural || sumFromRight(d.first(11), 10) % 11 % 10 == val(d[11]);
}

// Nine digits, or the older eleven whose third and fourth digits give the kind
// of contributor and stay out of the sum.
bool tocantins(QStringView d) {
    if (d.size() == 9)
        return nine(d);
    if (d.size() != 11)
        return false;
    const QStringView kind = d.sliced(2, 2);
    if (kind != u"01" && kind != u"02" && kind != u"03" && kind != u"99")
        return false;
    const QString base = d.first(2).toString() + d.sliced(4, 6).toString();
    return mod11(sumFromRight(base)) == val(d[10]);
}

using Rule = std::function<bool(QStringView)>;

const QHash<QString, Rule>& rules() {
    static const QHash<QString, Rule> table{
        {"AC", acre},
        {"AL", alagoas},
        {"AP", amapa},
        {"AM", amazonas},
        {"BA", bahia},
        {"CE", nine},
        {"DF", acre},  // same layout and rule
        {"ES", nine},
        {"GO", goias},
        {"MA", nine},
        {"MT", matoGrosso},
        {"MS", nine},
        {"MG", minasGerais},
        {"PA", nine},
        {"PB", nine},
        {"PR", parana},
        {"PE", pernambuco},
        {"PI", nine},
        {"RJ", rioDeJaneiro},
        {"RN", rioGrandeDoNorte},
        {"RS", rioGrandeDoSul},
        {"RO", rondonia},
        {"RR", roraima},
        {"SC", nine},
        {"SP", [](QStringView d) { return saoPaulo(d, false); }},
        {"SE", nine},
        {"TO", tocantins},
    };
    return table;
}

}  // namespace

int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf) {
    const QString text = inscricao.trimmed().toUpper();
    if (text == QLatin1String("ISENTO"))
        return 0;
    const QString state = uf.trimmed().toUpper();
    const auto rule = rules().constFind(state);
    if (rule == rules().constEnd())
        return 1;
    QString digits;
    bool rural = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == QLatin1Char('P') && i == 0 && state == QLatin1String("SP")) {
            rural = true;
        } else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') &&
                   c != QLatin1Char(' ')) {
            return 1;
        }
    }
    const bool valid = rural ? saoPaulo(digits, true) : (*rule)(digits);
    return valid ? 0 : 1;
}

}  // namespace plat
