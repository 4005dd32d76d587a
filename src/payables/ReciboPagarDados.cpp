#include "payables/ReciboPagarDados.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/Extenso.h"
#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace payables {

namespace {

QString texto(const plat::DataSet& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome)).asString().trimmed();
}

QDate dia(const plat::DataSet& q, const char* nome) {
    const plat::Field& f = q.fieldByName(QLatin1String(nome));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

plat::Currency moeda(const plat::DataSet& q, const char* nome) {
    const plat::Field& f = q.fieldByName(QLatin1String(nome));
    return f.isNull() ? plat::Currency() : f.asCurrency();
}

QString dataCurta(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Distinct texts in the order met, joined.
QString junta(const QStringList& partes, const QString& separador) {
    QStringList unicos;
    for (const QString& p : partes)
        if (!p.isEmpty() && !unicos.contains(p))
            unicos << p;
    return unicos.join(separador);
}

// What identifies one receipt of layouts B to F.
using Chave = std::tuple<std::u16string, qint64, qint64, bool>;

Chave chaveDe(const ReciboTitulo& t) {
    return {t.tipoFavorecido.toStdU16String(), t.favorecido, t.empresa, t.liquidado()};
}

QString formaPagamento(const ReciboPagamento& p) {
    return (QStringLiteral("Tipo: ") + p.descricaoTipo).leftJustified(36) +
           (QStringLiteral("Documento: ") + p.documento).leftJustified(46) +
           (QStringLiteral("Data: ") + dataCurta(p.data)).leftJustified(18) +
           QStringLiteral("Valor : ") + Valor(p.valor);
}

// How a payment of the day reads in "Através das formas de pagamento:".
QString descricao(const ReciboPagamento& p, bool comValor) {
    const QString banco = QStringLiteral(" do Banco ") + QString::number(p.banco) +
                          QStringLiteral(" - ") + p.nomeBanco;
    QString s = p.tipoBaixa == QLatin1String("29")
                    ? p.descricaoTipo + banco
                    : p.descricaoTipo + QStringLiteral(" Nº ") + p.numeroDocumento + banco;
    if (comValor)
        s += QStringLiteral(" no valor de R$ ") + Valor(p.valor);
    return s;
}

// The payments of the day of C and D, their lines and the phrase.
void historicoDoDia(Recibo& r, const DadosRecibo& d, const std::set<qint64>& titulos,
                    const QDate& data) {
    std::map<qint64, int> baixas;          // supplier payments of each title, any day
    std::map<qint64, int> bancariasNoDia;  // bank payments of each title that day
    for (const ReciboPagamento& p : d.pagamentos) {
        if (!titulos.count(p.titulo) || !p.pagaFornecedor())
            continue;
        ++baixas[p.titulo];
        if (p.data == data && p.origem == QLatin1Char('P'))
            ++bancariasNoDia[p.titulo];
    }
    std::map<qint64, const ReciboTitulo*> porChave;
    for (const ReciboTitulo* t : r.titulos)
        porChave[t->chave] = t;
    plat::Currency total;
    qint64 tituloAnterior = -1;
    bool primeiro = true;
    for (const ReciboPagamento& p : d.pagamentos) {
        if (!titulos.count(p.titulo) || !p.pagaFornecedor() || p.data != data)
            continue;
        const ReciboTitulo& t = *porChave[p.titulo];
        if (primeiro) {
            r.frase = FraseQuitacao(baixas[p.titulo], t.baixa == data);
            primeiro = false;
        }
        total += p.valor;
        r.descricoes << descricao(p, p.origem == QLatin1Char('F') || bancariasNoDia[p.titulo] > 1);
        if (!p.observacao.trimmed().isEmpty()) {
            const QString cabeca = p.titulo == tituloAnterior ? QString()
                                                              : QStringLiteral("Título No. ") +
                                                                    t.numero + QStringLiteral(": ");
            r.observacoesPagamento << cabeca + p.observacao.trimmed();
            tituloAnterior = p.titulo;
        }
    }
    r.valorImpresso = total;
}

}  // namespace

LayoutRecibo LayoutDoTexto(const QString& texto) {
    static const std::pair<const char*, LayoutRecibo> kLayouts[] = {
        {"LAYOUT_B", LayoutRecibo::B}, {"LAYOUT_C", LayoutRecibo::C}, {"LAYOUT_D", LayoutRecibo::D},
        {"LAYOUT_E", LayoutRecibo::E}, {"LAYOUT_F", LayoutRecibo::F},
    };
    for (const auto& [nome, layout] : kLayouts)
        if (texto.trimmed() == QLatin1String(nome))
            return layout;
    return LayoutRecibo::A;
}

bool ReciboPagamento::pagaFornecedor() const {
    return (origem == QLatin1Char('P') || origem == QLatin1Char('F')) && pagar &&
           (tipo == QLatin1String("B") || tipo == QLatin1String("C") || tipo == QLatin1String("D"));
}

std::vector<ReciboTitulo> LeTitulos(plat::DataSet& q) {
    std::vector<ReciboTitulo> out;
    out.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        ReciboTitulo t;
        t.chave = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger();
        t.empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        t.numero = texto(q, "NUMERO_TITULO");
        t.emissao = dia(q, "DATA_EMISSAO");
        t.vencimento = dia(q, "DATA_VENCIMENTO");
        t.baixa = dia(q, "DATA_BAIXA");
        t.valor = moeda(q, "VALOR");
        t.termos = TermosDoRegistro(q);
        t.observacao = texto(q, "OBSERVACAO");
        t.tipoFavorecido = texto(q, "TIPO_FAVORECIDO");
        t.favorecido = q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger();
        t.razaoSocial = texto(q, "RAZAO_SOCIAL_FORNECEDOR");
        t.endereco = texto(q, "ENDERECO_FORNECEDOR");
        t.uf = texto(q, "UF");
        t.cidade = texto(q, "CIDADE_FORNECEDOR");
        t.cgc = texto(q, "CGC");
        t.fone = texto(q, "FONE");
        t.banco = texto(q, "CODIGO_BANCO");
        t.agencia = texto(q, "CODIGO_AGENCIA");
        t.conta = texto(q, "CONTA_CORRENTE_FORNECEDOR");
        t.empresaNome = texto(q, "RAZAO_SOCIAL_EMPRESA");
        t.empresaCidade = texto(q, "CIDADE_EMPRESA");
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<ReciboPagamento> LePagamentos(plat::DataSet& q) {
    std::vector<ReciboPagamento> out;
    out.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        ReciboPagamento p;
        p.titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger();
        const QString origem = texto(q, "ORIGEM");
        p.origem = origem.isEmpty() ? QChar() : origem.front();
        p.data = dia(q, "DATA");
        p.valor = moeda(q, "VALOR");
        p.documento = texto(q, "DOCUMENTO");
        p.numeroDocumento = texto(q, "NUMERO_DOCUMENTO");
        p.banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger();
        p.nomeBanco = texto(q, "NOME_BANCO");
        p.observacao = texto(q, "OBSERVACAO");
        p.tipoBaixa = texto(q, "CODIGO_TIPO_BAIXA");
        p.descricaoTipo = texto(q, "DESCRICAO_TIPO");
        p.pagar = q.fieldByName(QStringLiteral("PAGAR")).asInteger() == 1;
        p.tipo = texto(q, "TIPO");
        out.push_back(std::move(p));
    }
    return out;
}

QString DataPorExtenso(const QDate& d) {
    static const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                         "Maio",     "Junho",     "Julho",    "Agosto",
                                         "Setembro", "Outubro",   "Novembro", "Dezembro"};
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
           QString::fromUtf8(kMeses[d.month() - 1]) + QStringLiteral(" de ") +
           QString::number(d.year());
}

QString Valor(plat::Currency v) {
    return plat::fmt::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v);
}

QString ValorPorExtenso(plat::Currency v) {
    return plat::Extenso(v, QStringLiteral("real"), QStringLiteral("reais"),
                         QStringLiteral("centavo"), QStringLiteral("centavos"))
        .trimmed();
}

plat::Currency AcrescimosLayoutA(const TermosValorLiquido& t, const QDate& hoje) {
    plat::Currency acrescimos = t.valorJuros;
    if (t.vencimentoOriginal && hoje > *t.vencimentoOriginal) {
        // The fine is charged once; only the interest grows with the days.
        acrescimos += t.multa + t.moraDiaria * t.vencimentoOriginal->daysTo(hoje);
    }
    return acrescimos;
}

plat::Currency DescontosLayoutA(const ReciboTitulo& t, const QDate& hoje) {
    plat::Currency descontos = t.termos.abatimento;
    if (t.valor != ValorLiquidoCalculado(t.termos, hoje) && t.vencimento.isValid()) {
        const QDate ate = t.liquidado() ? t.baixa : hoje;
        descontos += t.termos.desconto * std::max<qint64>(0, t.vencimento.daysTo(ate));
    }
    if (t.termos.vencimentoOriginal && hoje < *t.termos.vencimentoOriginal)
        descontos += t.termos.descontoDiario * hoje.daysTo(*t.termos.vencimentoOriginal);
    return descontos;
}

std::vector<Recibo> RecibosPorTitulo(const DadosRecibo& d, const QDate& hoje) {
    std::vector<Recibo> out;
    out.reserve(d.titulos.size());
    for (const ReciboTitulo& t : d.titulos) {
        Recibo r;
        r.titulos = {&t};
        r.numeros = t.numero;
        r.valorTitulo = t.valor;
        r.valorImpresso = t.valor;
        r.liquidado = t.liquidado();
        r.acrescimos = AcrescimosLayoutA(t.termos, hoje);
        r.descontos = DescontosLayoutA(t, hoje);
        r.liquido = ValorLiquidoCalculado(t.termos, hoje);
        r.atualEmissao = DataPorExtenso(t.vencimento);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Recibo> RecibosPorFavorecido(const DadosRecibo& d, LayoutRecibo layout,
                                         const std::optional<QDate>& data, const QDate& hoje) {
    const bool doDia = layout == LayoutRecibo::C || layout == LayoutRecibo::D;
    std::set<qint64> pagosNoDia;
    if (doDia && data)
        for (const ReciboPagamento& p : d.pagamentos)
            if (p.origem == QLatin1Char('P') && p.data == *data)
                pagosNoDia.insert(p.titulo);

    std::vector<Recibo> out;
    std::map<Chave, size_t> indice;
    for (const ReciboTitulo& t : d.titulos) {
        if (doDia && !pagosNoDia.count(t.chave))
            continue;
        auto [it, novo] = indice.try_emplace(chaveDe(t), out.size());
        if (novo)
            out.emplace_back();
        out[it->second].titulos.push_back(&t);
    }
    std::map<qint64, Recibo*> deTitulo;
    for (Recibo& r : out)
        for (const ReciboTitulo* t : r.titulos)
            deTitulo[t->chave] = &r;
    for (const ReciboPagamento& p : d.pagamentos) {
        auto it = deTitulo.find(p.titulo);
        if (it == deTitulo.end())
            continue;
        it->second->valorPago += p.valor;
        it->second->formasPagamento << formaPagamento(p);
    }
    for (Recibo& r : out) {
        QStringList numeros, emissoes, vencimentos, observacoes;
        std::set<qint64> chaves;
        for (const ReciboTitulo* t : r.titulos) {
            r.valorTitulo += t->valor;
            numeros << t->numero;
            emissoes << dataCurta(t->emissao);
            vencimentos << dataCurta(t->vencimento);
            observacoes << t->observacao;
            chaves.insert(t->chave);
        }
        r.liquidado = r.primeiro().liquidado();
        r.numeros = numeros.join(QStringLiteral(", "));
        r.emissoes = junta(emissoes, QStringLiteral(", "));
        r.vencimentos = junta(vencimentos, QStringLiteral(", "));
        r.observacoes = junta(observacoes, QStringLiteral("; "));
        r.atualEmissao = DataPorExtenso(data.value_or(hoje));
        r.valorImpresso = r.valorPago;
        if (doDia)
            historicoDoDia(r, d, chaves, *data);
    }
    return out;
}

QString FraseQuitacao(int quantidadeBaixas, bool liquidadoNoDia) {
    if (quantidadeBaixas <= 0)
        return {};
    if (!liquidadoNoDia)
        return QStringLiteral("referente ao pagamento parcial do(s):");
    return quantidadeBaixas == 1 ? QStringLiteral("referente ao pagamento total do(s):")
                                 : QStringLiteral("referente ao pagamento final do(s):");
}

}  // namespace payables
