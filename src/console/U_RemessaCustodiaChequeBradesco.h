#pragma once

#include <QChar>
#include <QString>

#include "HostContract.h"

// The remittance file of cheques sent to Bradesco's custody (bank 237): one
// header record, one detail record per cheque of the batch, one trailer
// record, each 250 characters ended by CR LF. Record layouts beside the code
// that builds them.
namespace console {

// The text trimmed, then filled to the width: kind 'A' appends blanks, kind
// 'N' puts zeros in front; with corta, a longer text keeps only its first
// `tamanho` characters.
QString PreencherCampo(const QString& texto, QChar tipo, bool corta, int tamanho);

// The bank takes file names of at most 21 characters, and none blank.
bool NomeArquivoCustodiaValido(const QString& nomeArquivo);

// Writes the remittance of the batch the host's screen stands on to the path
// the screen gives. A refused name or cheque is told to the user and nothing
// is written; a write failure is raised once the file is closed, leaving the
// lines already written.
void GerarRemessaCustodiaBradesco(const CobrancaCustodyBatch& tela);

}  // namespace console
