#pragma once

#include <QByteArray>
#include <QString>

// Files the module writes for the user alone: a stored attachment about to be
// opened, a boleto about to be printed. They go into a folder only its owner
// can enter, under a name that cannot lead out of it.
namespace frame {

// Makes the folder (and its parents) and leaves it open to its owner only;
// returns it with a closing '/'. Throws plat::Error when it cannot.
QString PastaPrivada(const QString& pasta);

// The last part of a name stored with a file ("C:\\x\\nota.pdf" → "nota.pdf");
// empty when nothing usable is left ("", ".", "..").
QString NomeArquivoGuardado(const QString& guardado);

// Writes the bytes as that file of the private folder; returns its path, or
// an empty string when the folder or the file could not be written.
QString GravaArquivoPrivado(const QString& pasta, const QString& nome, const QByteArray& dados);

// Opens a stored attachment with the desktop's application: its bytes are
// written into the private folder under the last part of the stored name,
// and a file that is not a known document is asked about first. False when
// the user declined. Throws plat::Error(erro) when nothing usable is named
// or the file cannot be written.
bool AbreAnexoGuardado(const QString& pasta, const QString& guardado, const QByteArray& dados,
                       const QString& erro);

}  // namespace frame
