/*
 * Works out what a payable title costs on a given day. TermosDoRegistro copies the record's fields
 * into plain terms, and ValorLiquidoCalculado does the arithmetic on those terms alone, with the
 * day passed in, so it needs neither database nor clock. Missing amounts arrive as zero and
 * missing dates as nullopt, and the calculation skips the parts that depend on them.
 */
#include "payables/ValorLiquido.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace payables {

namespace {
// Wide enough for the product of two amounts in ten-thousandths.
__extension__ typedef __int128 Largo;
}  // namespace

// Both raw values carry the scale, so the product carries it twice and one scale is divided out
// along with the divisor. 5.00 × 250.00 / 100 is 50000 × 2500000 / 1000000 = 125000, or 12.50. The
// divisor must be above zero.
plat::Currency MultiplicaDivide(plat::Currency a, plat::Currency b, int64_t divisor) {
    const Largo produto = static_cast<Largo>(a.raw()) * b.raw();
    const Largo d = static_cast<Largo>(plat::Currency::kScale) * divisor;
    Largo q = produto / d;
    const Largo r = produto % d;
    // The remainder takes the product's sign, so its size is compared; at half or more the
    // quotient moves one step away from zero.
    if (2 * (r < 0 ? -r : r) >= d)
        q += produto < 0 ? -1 : 1;
    return plat::Currency::fromRaw(static_cast<int64_t>(q));
}

plat::Currency ValorLiquidoCalculado(const TermosValorLiquido& t, const QDate& hoje) {
    const plat::Currency zero;
    if (t.liquidado)
        return zero;
    const plat::Currency base = t.abatimento > zero ? t.valor - t.abatimento : t.valor;

    plat::Currency multa;
    plat::Currency mora;
    if (t.vencimentoOriginal) {
        QDate referencia = *t.vencimentoOriginal;
        // On a Monday a Saturday due date moves two days and a Sunday one, giving zero days late
        // for the weekend just past. On a Tuesday the same Saturday counts three days.
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (referencia.dayOfWeek() == Qt::Saturday)
                referencia = referencia.addDays(2);
            else if (referencia.dayOfWeek() == Qt::Sunday)
                referencia = referencia.addDays(1);
        }
        const int64_t atraso = referencia.daysTo(hoje);
        if (atraso > 0 && t.multa > zero)
            multa = t.multa;
        if (atraso > 0 && t.moraDiaria > zero)
            mora = t.moraDiaria * atraso;
    }
    const plat::Currency juros = t.valorJuros > zero ? t.valorJuros : zero;
    const plat::Currency bruto = base + multa + mora + juros;

    plat::Currency desconto;
    // The discount still holds on its last day. A percentage is taken of the full value, before
    // the abatement.
    if (t.dataDesconto && hoje.daysTo(*t.dataDesconto) >= 0 && t.desconto > zero) {
        desconto = t.descontoPercentual ? MultiplicaDivide(t.desconto, t.valor, 100) : t.desconto;
    }
    plat::Currency diario;
    if (t.vencimentoOriginal && t.descontoDiario > zero) {
        // Days early are counted from the original due date itself, without the weekend shift.
        const int64_t antecipacao = hoje.daysTo(*t.vencimentoOriginal);
        if (antecipacao > 0)
            diario = t.descontoDiario * antecipacao;
    }
    plat::Currency liquido;
    // With an abatement the two discounts do not add up: the daily one applies just when there is
    // no other. From 90.00, discounts of 5.00 and 3.00 leave 85.00, not 82.00.
    if (t.abatimento <= zero)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto <= zero ? bruto - diario : bruto - desconto;
    return liquido + t.taxaBoleto;
}

namespace {

plat::Currency moeda(const plat::DataSet& d, const char* nome) {
    const plat::Field* f = d.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asCurrency() : plat::Currency();
}

std::optional<QDate> data(const plat::DataSet& d, const char* nome) {
    const plat::Field* f = d.findField(QString::fromLatin1(nome));
    if (!f || f->isNull())
        return std::nullopt;
    const QDate dia = f->asDateTime().date();
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

}  // namespace

TermosValorLiquido TermosDoRegistro(const plat::DataSet& titulo) {
    TermosValorLiquido t;
    const plat::Field* baixa = titulo.findField(QStringLiteral("DATA_BAIXA"));
    t.liquidado = baixa && !baixa->isNull();
    t.valor = moeda(titulo, "VALOR");
    t.abatimento = moeda(titulo, "ABATIMENTO");
    t.multa = moeda(titulo, "MULTA");
    t.moraDiaria = moeda(titulo, "MORA_DIARIA");
    t.valorJuros = moeda(titulo, "VALOR_JUROS");
    t.desconto = moeda(titulo, "DESCONTO");
    const plat::Field* tipo = titulo.findField(QStringLiteral("DESC_TIPO_DESCONTO"));
    // A missing or null type is read as a fixed amount, although the struct's own default is a
    // percentage.
    t.descontoPercentual = tipo && tipo->asString() == QLatin1String("%");
    t.descontoDiario = moeda(titulo, "DESCONTO_DIARIO");
    t.taxaBoleto = moeda(titulo, "TAXA_BOLETO");
    t.vencimentoOriginal = data(titulo, "DATA_VENCIMENTO_ORIGINAL");
    t.dataDesconto = data(titulo, "DATA_DESCONTO");
    return t;
}

}  // namespace payables
