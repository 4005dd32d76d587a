/*
 * Supplies the boleto benchmarks with one fixed title and a batch writer that reuses it for every
 * PDF, changing only its number. Fill the title first, then add what the benchmark sets itself,
 * then write the batch.
 */
#include "support/SampleBoleto.h"

#include <QDate>
#include <QStringList>

#include "billing/boCobranca.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "frame/U_TALDA.h"

using namespace Qt::StringLiterals;

namespace benchsupport {

void fillSampleBoleto(billing::TboTitulo& t) {
    t.Cedente.ContaBancaria.Banco.SetCodigo(u"341"_s);
    t.Carteira = u"109"_s;
    t.NumeroDocumento = u"NF-1020/1"_s;
    t.DataVencimento = plat::makeDateTime(QDate(2029, 5, 20));
    t.DataDocumento = plat::makeDateTime(QDate(2029, 4, 20));
    t.ValorDocumento = *plat::Currency::parse("6757.87");
    t.Cedente.Nome = u"Agropecuária Boa Vista Ltda"_s;
    t.Sacado.Nome = u"José da Conceição"_s;
    t.Sacado.NumeroCPFCGC = u"12345678909"_s;
    t.Sacado.Endereco.Cidade = u"Goiânia"_s;
    t.Sacado.Endereco.Estado = u"GO"_s;
    t.Sacado.Endereco.CEP = u"74000100"_s;
}

void writeBoletoBatch(billing::TboTitulo& t, int count, int firstNumber, const QString& origin,
                      const QString& merged) {
    QStringList arquivos;
    QStringList linhas;
    for (int i = 0; i < count; ++i) {
        // Starting at 500 with a count of 3 gives 500, 501 and 502; t keeps the last number
        // afterwards.
        t.NossoNumero = QString::number(firstNumber + i);
        arquivos << t.GerarPDF(u"X"_s, origin, linhas);
    }
    frame::UnePDFs(arquivos, merged);
}

}  // namespace benchsupport
