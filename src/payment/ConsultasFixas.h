#pragma once

#include <QString>

namespace payment {

// Fixed look-up lists of the modality editor, as one-row SELECTs joined.
// The 76 INSS (GPS) payment codes: "Código", "Descrição", "Tipo documento".
QString SqlTipoDocUnb();
// The Citibank branches: "Código" (three digits), "Filial".
QString SqlFilialCitiBank();
// The one-row template of the bar-code field review grid.
QString SqlBoleto();

}  // namespace payment
