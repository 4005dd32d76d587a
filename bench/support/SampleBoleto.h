#pragma once

namespace billing {
class TboTitulo;
}

namespace benchsupport {

// What every boleto benchmark bills alike: an Itaú title of wallet 109 for
// 6,757.87, issued on 2029-04-20 and due 2029-05-20, from a Goiás farm
// business to a private payer in Goiânia. The account, the numbers and the
// street are each benchmark's own.
void fillSampleBoleto(billing::TboTitulo& t);

}  // namespace benchsupport
