#pragma once

#include <QString>

namespace billing {
class TboTitulo;
}

namespace benchsupport {

// What every boleto benchmark bills alike: an Itaú title of wallet 109 for
// 6,757.87, issued on 2029-04-20 and due 2029-05-20, from a Goiás farm
// business to a private payer in Goiânia. The account, the numbers and the
// street are each benchmark's own.
void fillSampleBoleto(billing::TboTitulo& t);

// The batch the boleto benchmarks write: `count` PDFs of `t` through
// GerarPDF, the nosso número counting up from `firstNumber`, then merged into
// one file named `merged`.
void writeBoletoBatch(billing::TboTitulo& t, int count, int firstNumber, const QString& origin,
                      const QString& merged);

}  // namespace benchsupport
