#pragma once

#include "serial/SerialPort.h"

namespace plat {
class DataSet;
}

namespace frame {

// Applies a station row of TALDA_PCP.PARAMETRO_BALANCA (port, speed, data
// and stop bits, parity, flow control) to a reader's port settings; values
// the setting tables do not map leave what was there. The cheque reader and
// the payment editor's bar-code reader share it.
void AplicaParametrosLeitor(const plat::DataSet& estacao, plat::SerialSettings& settings);

}  // namespace frame
