// One modality row in a dataset of the real row's shape that writes nothing:
// what the code lists and the row checks work on, without the windows.
#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "payment/ModalidadeSql.h"
#include "support/FrameFixture.h"

namespace pagamentotest {

class LinhaTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        payment::PreparaConsultaModalidade(row, upd);
        for (plat::SqlLines* s : {&upd.insertSql(), &upd.modifySql(), &upd.deleteSql()})
            s->setText(QStringLiteral("/* nothing is written */"));
        row.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(plat::Value(-1LL));
        row.open();
        row.insert();
    }
    void TearDown() override {
        row.close();
        FrameTest::TearDown();
    }

    plat::Field& f(const char* nome) { return row.fieldByName(QString::fromLatin1(nome)); }
    // Sets columns from "COLUNA=valor" pairs; an empty value clears.
    void poe(std::initializer_list<std::pair<const char*, const char*>> valores) {
        for (const auto& [c, v] : valores)
            f(c).setAsString(QString::fromUtf8(v));
    }

    plat::Query row;
    plat::UpdateSql upd;
};

}  // namespace pagamentotest
