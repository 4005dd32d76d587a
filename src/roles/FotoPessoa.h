#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The pictures a person of TALDA_RH.FUNCIONARIO carries (portrait, signature,
// photo files), shared by the employee and the third party screens.
namespace roles {

// The portrait's file name (without folder) fits NOME_ARQUIVO_FOTO.
inline constexpr int kMaxNomeFoto = 30;
bool NomeFotoAceito(const QString& nomeSemPasta);

// A portrait is a bitmap when its upper-cased name holds "BMP" (so
// "foto.bmp.jpg" is one), a JPEG otherwise. A null image when the bytes do
// not decode as that kind: such a file is refused before it is stored.
QImage DecodificaFoto(const QByteArray& bytes, const QString& nomeArquivo);

// Signatures are bitmaps whose extension is exactly ".bmp" or ".BMP".
bool ExtensaoAssinaturaAceita(const QString& nomeArquivo);

// The size column of a person's file list, computed by the database from
// the stored bytes: "1,024.00 KB" below one megabyte, "1.00 MB" from it on.
// `coluna` names the bytea column in the statement.
QString TamanhoArquivoSql(const QString& coluna);

}  // namespace roles
