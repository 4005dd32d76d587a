/*
 * Checks which photograph and signature file names are accepted and which bytes decode into an
 * image, using tiny pictures encoded in memory so that no file on disk is needed.
 */
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "roles/FotoPessoa.h"

namespace {

QByteArray imagemCodificada(const char* formato) {
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
}

TEST(FotoPessoa, PortraitNamesAndDecoding) {
    EXPECT_TRUE(roles::NomeFotoAceito(QString(30, 'a')));
    EXPECT_FALSE(roles::NomeFotoAceito(QString(31, 'a')));

    const QByteArray bmp = imagemCodificada("BMP");
    const QByteArray jpeg = imagemCodificada("JPEG");
    // The name decides the decoder: "BMP" anywhere in it means a bitmap.
    EXPECT_FALSE(roles::DecodificaFoto(bmp, "foto.bmp.jpg").isNull());
    EXPECT_FALSE(roles::DecodificaFoto(jpeg, "foto.jpg").isNull());
    EXPECT_FALSE(roles::DecodificaFoto(jpeg, "sem_extensao").isNull());
    // JPEG is the choice when the name lacks "BMP", so the bytes that decoded as foto.bmp.jpg give
    // a null image here.
    EXPECT_TRUE(roles::DecodificaFoto(bmp, "foto.jpg").isNull());
    EXPECT_TRUE(roles::DecodificaFoto("texto qualquer", "texto.jpg").isNull());
}

// Of the three spellings tried, all lower and all upper case pass, while the mixed "Bmp" is
// refused.
TEST(FotoPessoa, SignatureExtensionIsExact) {
    EXPECT_TRUE(roles::ExtensaoAssinaturaAceita("assinatura.bmp"));
    EXPECT_TRUE(roles::ExtensaoAssinaturaAceita("ASSINATURA.BMP"));
    EXPECT_FALSE(roles::ExtensaoAssinaturaAceita("assinatura.Bmp"));
    EXPECT_FALSE(roles::ExtensaoAssinaturaAceita("assinatura.jpg"));
}

}  // namespace
