#pragma once

#include <QList>
#include <QString>

#include "HttpStub.h"
#include "QtPrinters.h"
#include "support/FrameFixture.h"

// One postcode as the postcode service answers it.
struct CepDoServico {
    QString cod_munic;
    QString cep;
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};

// The service's SOAP-encoded answer to the operation: an array of CepStruct
// whose items are multi-references after the response element.
QByteArray respostaCep(const QString& operation, const QList<CepDoServico>& ceps);

// The frame on a fresh database, with a stub of the postcode service that
// the installation's settings point at (2 s time-out).
class CepServiceTest : public testsupport::FrameTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string count(const char* table) {
        return sql(std::string("select count(*) from ") + table);
    }

    HttpStub cepService;
};
