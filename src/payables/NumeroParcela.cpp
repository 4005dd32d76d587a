#include "payables/NumeroParcela.h"

namespace payables {

namespace {

QChar semAcento(QChar c) {
    static const QString ponto = QStringLiteral("$@^`~ª´º");
    static const struct {
        const char16_t* de;
        QChar para;
    } vogais[] = {{u"ÀÁÂÃÄ", u'A'}, {u"ÈÉÊË", u'E'},  {u"ÌÍÎÏ", u'I'}, {u"ÒÓÔÕÖ", u'O'},
                  {u"ÙÚÛÜ", u'U'},  {u"àáâãä", u'a'}, {u"èéêë", u'e'}, {u"ìíîï", u'i'},
                  {u"òóôõö", u'o'}, {u"ùúûü", u'u'}};
    if (ponto.contains(c))
        return QLatin1Char('.');
    for (const auto& v : vogais) {
        if (QStringView(v.de).contains(c))
            return v.para;
    }
    return c;
}

}  // namespace

QString NormalizaNumeroTitulo(const QString& numero) {
    QString out = numero;
    for (QChar& c : out)
        c = semAcento(c);
    return out;
}

NumeroDividido DivideNumeroTitulo(const QString& numero) {
    QString n = numero;
    n.replace(QLatin1Char('/'), QLatin1Char('-'));
    NumeroDividido d;
    const qsizetype p1 = n.indexOf(QLatin1Char('-'));
    const qsizetype p2 = p1 < 0 ? -1 : n.indexOf(QLatin1Char('-'), p1 + 1);
    if (p1 < 0) {
        d.parcela = n.trimmed();
    } else {
        d.prefixo = n.left(p1);
        d.parcela = (p2 < 0 ? n.mid(p1 + 1) : n.mid(p1 + 1, p2 - p1 - 1)).trimmed();
        if (p2 >= 0)
            d.sufixo = n.mid(p2 + 1);
    }
    if (d.parcela.isEmpty())
        d.parcela = QStringLiteral("1");
    return d;
}

QString NumeroDaParcela(const NumeroDividido& n, qint64 base) {
    QString s = n.prefixo + QLatin1Char('-') + QString::number(base);
    if (!n.sufixo.isEmpty())
        s += QLatin1Char('/') + n.sufixo;
    return s;
}

std::vector<plat::Currency> CustosDaParcela(const std::vector<plat::Currency>& origem,
                                            plat::Currency valor) {
    std::vector<plat::Currency> out = origem;
    plat::Currency soma;
    for (const plat::Currency& c : origem)
        soma = soma + c;
    plat::Currency resto = valor - soma;
    for (auto it = out.rbegin(); it != out.rend() && resto != plat::Currency(); ++it) {
        const plat::Currency novo = *it + resto;
        if (novo < plat::Currency()) {
            resto = novo;
            *it = plat::Currency();
        } else {
            *it = novo;
            resto = plat::Currency();
        }
    }
    return out;
}

}  // namespace payables
