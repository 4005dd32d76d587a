// The cattle farmer's tables: the RUC check digit, the farmer's own key, one
// current signature card and each lawsuit once per farmer, refused with the
// user's text.

#include <gtest/gtest.h>

#include <string>

#include "db/Database.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

namespace pecuaristaesquematest {

namespace {

// Party 1 starts out as a farmer and party 2 does not, so a test can provoke a clash on the first
// and try a fresh row on the second. recusa() turns a refused statement into a constraint name and
// mensagem() finds the user's text for that name.
class PecuaristaEsquemaTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Company 1 is what the lawsuit in the last test refers to.
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa')");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values "
            "(1, 1, 'Fazenda Um'), (2, 2, 'Fazenda Dois')");
        sql("insert into talda_pec.pecuarista (id_entidade, cpf_cnpj) values (1, '123')");
    }
    // The farmer's key is not given in the insert, so it has to be looked up through the party.
    std::string idPecuarista(int entidade) {
        return sql("select id_pecuarista from talda_pec.pecuarista where id_entidade = " +
                   std::to_string(entidade));
    }
    // The constraint that refused the statement, as the error dialog looks it up.
    std::string recusa(const std::string& statement) {
        // Runs through the database layer because its DbError carries the constraint name. A
        // statement that passes gives "aceito", which equals no constraint name, so a missing
        // constraint fails the comparison with a readable value.
        try {
            database->execute(QString::fromStdString(statement));
        } catch (const plat::DbError& e) {
            return e.qualifiedConstraintName().toStdString();
        }
        return "aceito";
    }
    std::string mensagem(const std::string& constraint) {
        return sql("select mensagem from talda.mensagem_constraint where nome_constraint = '" +
                   constraint + "'");
    }
};

}  // namespace

TEST_F(PecuaristaEsquemaTest, RucCheckDigitIsModulus11WeighingFromTheRight) {
    // Everything is text because it is spliced into the statement; "nulo" stands for a null
    // result.
    struct Caso {
        const char* numero;
        const char* basemax;
        const char* digito;
    };
    // Worked by hand: 8*9 = 72, 72 mod 11 = 6, 11 - 6 = 5; 7*2+6*3+…+1*8 = 112,
    // remainder 2; twelve ones weigh 2..11 then 2, 3 = 70, remainder 4;
    // ten ones up to 9 weigh 2..9, 2, 3 = 49, remainder 5, but up to 11 they
    // weigh 65, remainder 10; 6*2 = 12 leaves 1 and 0*2 leaves 0, both digit 0.
    const Caso casos[] = {
        {"80000000", "11", "5"},  {"1234567", "11", "9"},    {"111111111111", "11", "7"},
        {"1111111111", "9", "6"}, {"1111111111", "11", "1"}, {"6", "11", "0"},
        {"5", "11", "1"},         {"0", "11", "0"},          {"12a4", "11", "nulo"},
        {"", "11", "nulo"},
    };
    // The digit is 11 minus the remainder: "5" gives 5*2 = 10, remainder 10, digit 1. Remainders 0
    // and 1 would give 11 and 10, which are not single digits, hence 0. A letter in the number or
    // an empty number yields null, which coalesce makes visible as text.
    for (const Caso& c : casos) {
        EXPECT_EQ(sql(std::string("select coalesce(pkg_entidade.pa_calcular_dv_11_a('") + c.numero +
                      "', " + c.basemax + ")::text, 'nulo')"),
                  c.digito)
            << c.numero << " base " << c.basemax;
    }
    // The weight limit may be left out, and a null number gives null instead of an error.
    EXPECT_EQ(sql("select pkg_entidade.pa_calcular_dv_11_a('80000000')"), "5");
    EXPECT_EQ(sql("select pkg_entidade.pa_calcular_dv_11_a(null) is null"), "t");
}

TEST_F(PecuaristaEsquemaTest, FarmerRowHasItsOwnKeyAndOneRowPerParty) {
    EXPECT_FALSE(idPecuarista(1).empty());
    // The set-up insert named just the party and the document, so these values were filled in by
    // the database. concat_ws skips nulls, so a column left null would shorten the string and fail
    // the comparison.
    EXPECT_EQ(sql("select concat_ws(' ', possui_cnpj, utiliza_cnpj_sefaz, destaca_funrural, "
                  "incidencia_funrural, aliquota_funrural, previdencia_contribuicao) "
                  "from talda_pec.pecuarista"),
              "0 0 0 R 0.00 1");
    EXPECT_EQ(sql("select lotes_abate_manual_reservados from talda.config_talda"), "0");
    // The document differs from the first row's, so the party is what clashes.
    const std::string uk =
        recusa("insert into talda_pec.pecuarista (id_entidade, cpf_cnpj) values (1, '456')");
    EXPECT_EQ(uk, "TALDA_PEC.UK_PECUARISTA_ENTIDADE");
    EXPECT_FALSE(mensagem(uk).empty());
    // Party 2 has no farmer row yet, so the unique key cannot refuse this one and the check on the
    // person type has to.
    EXPECT_EQ(recusa("insert into talda_pec.pecuarista (id_entidade, tipo_pessoa) values (2, 'E')"),
              "TALDA_PEC.CK_PECUARISTA_TIPO_PESSOA");
    EXPECT_EQ(sql("select count(*) from talda_pec.v_indicador_aquisicao_pec where codigo = '1'"),
              "1");
}

TEST_F(PecuaristaEsquemaTest, OnlyOneCurrentCardAndEachLawsuitOncePerFarmer) {
    const std::string pec = idPecuarista(1);
    const std::string cartao =
        "insert into talda_pec.pecuarista_assinatura (id_pecuarista_assinatura, "
        "id_pecuarista, usuario, data_inclusao, data_vigencia) values ";
    // A null data_vigencia is what makes a card the current one. The second null for the same
    // farmer is refused although its own id is new.
    sql(cartao + "(1, " + pec + ", 'ANA', localtimestamp(0), null)");
    const std::string vigente = recusa(cartao + "(2, " + pec + ", 'ANA', localtimestamp(0), null)");
    EXPECT_EQ(vigente, "TALDA_PEC.UK_PECUARISTA_ASSINATURA_VIGENTE");
    EXPECT_FALSE(mensagem(vigente).empty());
    // Dating the first card ends its turn, after which card 2 is accepted with the same values
    // that were refused before. No where clause is needed, as the refused insert left one card in
    // the table.
    sql("update talda_pec.pecuarista_assinatura set data_vigencia = localtimestamp(0)");
    sql(cartao + "(2, " + pec + ", 'ANA', localtimestamp(0), null)");
    // A farmer with papers is not deleted with them.
    const std::string papeis = recusa("delete from talda_pec.pecuarista where id_entidade = 1");
    EXPECT_EQ(papeis, "TALDA_PEC.FK_PECUARISTA_ASSINATURA_PEC");
    EXPECT_FALSE(mensagem(papeis).empty());

    sql("insert into talda_fis.reinf_processo (id_reinf_processo, numero_processo, codigo_empresa, "
        "codigo_tipo_processo, inicio_validade) values (7, '5000123', 1, 2, '2024-01-01')");
    const std::string vinculo =
        "insert into talda_pec.pecuarista_processo_judicial "
        "(id_pecuarista_proc_judicial, id_pecuarista, id_reinf_processo) "
        "values ";
    sql(vinculo + "(1, " + pec + ", 7)");
    // The link gets a new id, so the refusal comes from the repeated pair of farmer and lawsuit
    // and not from the primary key.
    const std::string repetido = recusa(vinculo + "(2, " + pec + ", 7)");
    EXPECT_EQ(repetido, "TALDA_PEC.UK_PECUARISTA_PROC_JUDICIAL");
    EXPECT_EQ(mensagem(repetido), "Operação Não Permitida. Esse mesmo processo já foi adicionado!");
    // One link survived, so one row comes back. The left join would give a null description, not a
    // missing row, if type 2 were unknown to the view.
    EXPECT_EQ(
        sql("select v.descricao from talda_pec.pecuarista_processo_judicial j "
            "join talda_fis.reinf_processo p using (id_reinf_processo) "
            "left join talda_fis.v_reinf_tipo_processo v on v.codigo = p.codigo_tipo_processo"),
        "Judicial");
}

}  // namespace pecuaristaesquematest
