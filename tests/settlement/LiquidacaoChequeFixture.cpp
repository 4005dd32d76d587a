/*
 * Loads the cheque demo on top of the settlement fixture, brings the workbench to a set of
 * selected titles, fills in the cheque editor, and installs triggers that make a chosen insert
 * fail. The workbench in w has to be open before prepara is called.
 */
#include "settlement/LiquidacaoChequeFixture.h"

#include "core/Currency.h"
#include "support/DemoData.h"

namespace liquidacaochequefixture {

void LiquidacaoChequeTest::SetUp() {
    LiquidacaoTest::SetUp();
    admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
}

void LiquidacaoChequeTest::prepara(const QList<qint64>& chaves) {
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves(chaves);
    tipo(2);
    seleciona(chaves);
}

void LiquidacaoChequeTest::digita(settlement::TF_Recebimento_Titulo_Cheque_Detalhe& d,
                                  const char* numero, const char* valor) {
    // The cheque row belongs to the workbench, reached through the global form that abre sets; d
    // supplies just the save button.
    plat::Query& c = *settlement::F_Recebimento_Titulo->Q_Cheque_Pre;
    c.fieldByName("CODIGO_BANCO").setAsInteger(237);
    c.fieldByName("CODIGO_AGENCIA").setAsString("1234");
    c.fieldByName("NUMERO_CONTA").setAsString("556677");
    c.fieldByName("NUMERO_CHEQUE").setAsString(numero);
    c.fieldByName("VENCIMENTO").setAsDateTime(QDateTime(QDate(2031, 2, 1), QTime()));
    if (valor)
        c.fieldByName("VALOR").setAsCurrency(*plat::Currency::parse(valor));
    d.B_Grava->click();
}

void LiquidacaoChequeTest::falhaAoGravar(const std::string& tabela, const std::string& marca,
                                         const std::string& agora, const std::string& noCommit) {
    // One function serves both triggers, each passing its own text as TG_ARGV[0]. A null marca
    // makes the comparison null, so the insert goes through. The names are fixed and created
    // without OR REPLACE, so a database takes one call.
    admin(
        "CREATE FUNCTION public.falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF (" +
        marca + ") = TG_ARGV[0] THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN NEW; END $$");
    admin("CREATE TRIGGER falha_teste BEFORE INSERT ON " + tabela +
          " FOR EACH ROW EXECUTE FUNCTION public.falha_teste('" + agora + "')");
    // Being deferred, this check runs at commit: the insert itself succeeds and COMMIT raises the
    // error.
    admin("CREATE CONSTRAINT TRIGGER falha_teste_commit AFTER INSERT ON " + tabela +
          " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_teste('" +
          noCommit + "')");
}

std::string LiquidacaoChequeTest::recebido91004() {
    // With no settlements the sum is null, and so is the whole concatenation.
    return admin(
        "SELECT t.valor_recebido || '/' || (SELECT sum(r.valor_liquido) FROM "
        "talda_fin.v_recebimento_titulo_receber r WHERE r.sequencial_titulo_receber "
        "= 91004) FROM talda_fin.titulo_receber t WHERE "
        "t.sequencial_titulo_receber = 91004");
}

}  // namespace liquidacaochequefixture
