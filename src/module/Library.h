#pragma once

#include "HostContract.h"

namespace plat {
class Form;
}

// The library's face towards the host: start-up at load, the five exports,
// and the release of the shared objects. It sits above every subsystem, since
// it starts them all; its names stay in namespace frame, which the export map
// and the load test name.
namespace frame {

// The load: the units' start-up, then the error dialog and the data module
// when the host's QApplication exists (else the first export makes them).
// The shared look-up dialogs are made on their first use.
void libraryLoad();
// What the unloading of the library frees last.
void libraryUnload();
// Shows the console: modally only when the server's clock and the local one
// agree within three hours.
void MostraConsultaAcompanhamento(plat::Form* form, bool modal);

}  // namespace frame

// Every export works in any order of load, QApplication and LibExit: without
// the host's QApplication it does nothing (DBSync raises), and after LibExit
// the next call starts the shared objects again.
extern "C" {
// Failures of the hand-over reach the host as exceptions.
void DBSync(void* unused1, PGconn* session, void* unused3);
void Ex_F_Consulta_Acompanhamento_Operacional(void* unused, bool modal);
void ex_remessa_custodia_cheque_bradesco(CobrancaCustodyScreen* screen);
void ex_retorno_custodia_cheque_bradesco(CobrancaCustodyScreen* screen);
void LibExit(void);
}
