#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// Writes a file a test hands to the code as if the user had chosen it;
// returns its path.
inline QString gravaArquivo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    EXPECT_EQ(f.write(dados), dados.size()) << caminho.toStdString();
    return caminho;
}

}  // namespace testsupport
