/*
 * Settles which picture files a person may carry, how a portrait's bytes become an image and how
 * stored sizes read, in standalone functions that share no state.
 */
#include "roles/FotoPessoa.h"

namespace roles {

bool NomeFotoAceito(const QString& nomeSemPasta) {
    // The limit is inclusive: 30 characters pass, 31 do not.
    return nomeSemPasta.size() <= kMaxNomeFoto;
}

QImage DecodificaFoto(const QByteArray& bytes, const QString& nomeArquivo) {
    const char* formato = nomeArquivo.toUpper().contains(QLatin1String("BMP")) ? "BMP" : "JPEG";
    QImage imagem;
    if (!imagem.loadFromData(bytes, formato))
        return {};
    return imagem;
}

bool ExtensaoAssinaturaAceita(const QString& nomeArquivo) {
    return nomeArquivo.endsWith(QLatin1String(".bmp")) ||
           nomeArquivo.endsWith(QLatin1String(".BMP"));
}

// The column goes in as SQL text, unescaped. A null column takes the ELSE branch and yields null.
QString TamanhoArquivoSql(const QString& coluna) {
    // to_char pads the number on the left; the list shows it trimmed.
    return QStringLiteral(
               "CASE WHEN octet_length(%1) < 1048576"
               " THEN trim(to_char(octet_length(%1) / 1024.0, '999,999.00')) || ' KB'"
               " ELSE trim(to_char(octet_length(%1) / 1048576.0, '999,999.00')) || ' MB' END")
        .arg(coluna);
}

}  // namespace roles
