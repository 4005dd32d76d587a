// Values read again from the database replace the current row's without
// becoming a change of the user's.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/TestDatabase.h"

namespace datasetreplacerowtest {
namespace {

class DataSetReplaceRowTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.conta (id numeric(10) primary key, nome varchar(40), "
            "limite numeric(14,2))");
        sql("insert into talda.conta values (1, 'Ana', 100.00), (2, 'Beto', 200.00)");
        upd.modifySql().setText(
            "update talda.conta set nome = :NOME, limite = :LIMITE where id = :OLD_ID");
        q.setName("Q_Conta");
        q.sql().setText("select id, nome, limite, 0 extra from talda.conta order by id");
        q.setUpdateObject(&upd);
        q.open();
    }

    std::string tabela() {
        return sql(
            "select string_agg(id || ':' || nome || ':' || limite, ' ' order by id) "
            "from talda.conta");
    }

    const std::vector<std::pair<QString, plat::Value>> relidos = {
        {"NOME", plat::Value(QStringLiteral("Ana Paula"))},
        {"limite", plat::Value(QStringLiteral("150,00"))},
        {"COLUNA_QUE_NAO_HA", plat::Value(1LL)}};

    plat::UpdateSql upd;
    plat::Query q;
};

TEST_F(DataSetReplaceRowTest, AnEditGoesOnFromTheValuesReadWithNothingPending) {
    struct Caso {
        const char* nome;
        bool postado;  // the change was posted to the cache before the values came
    };
    for (const Caso& c : {Caso{"em edição", false}, Caso{"postado", true}}) {
        SCOPED_TRACE(c.nome);
        q.close();
        q.open();
        q.edit();
        q.fieldByName("NOME").setAsString("Digitado");
        q.fieldByName("EXTRA").setAsInteger(7);
        if (c.postado) {
            q.post();
            q.edit();
        }
        q.replaceCurrentRow(relidos);
        EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
        EXPECT_FALSE(q.modified());
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.fieldByName("NOME").asString(), "Ana Paula");
        EXPECT_EQ(q.fieldByName("LIMITE").asCurrency(), plat::Currency::fromInt(150));
        EXPECT_EQ(q.fieldByName("NOME").oldValue().toString(), "Ana Paula");
        EXPECT_EQ(q.fieldByName("EXTRA").asInteger(), 7);  // not among the values read
        q.post();
        q.applyUpdates();
        EXPECT_EQ(tabela(), "1:Ana:100.00 2:Beto:200.00");  // nothing written
    }
}

TEST_F(DataSetReplaceRowTest, ANewRowCannotBeReadAgain) {
    q.append();
    EXPECT_THROW(q.replaceCurrentRow(relidos), plat::Error);
    q.cancel();
    q.close();
    q.sql().setText("select id, nome, limite from talda.conta where id < 0");
    q.open();
    EXPECT_THROW(q.replaceCurrentRow(relidos), plat::Error);
}

}  // namespace
}  // namespace datasetreplacerowtest
