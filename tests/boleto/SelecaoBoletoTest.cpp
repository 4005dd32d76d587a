// The value and due date a title's boleto carries at a base date: one rule
// for every road that selects titles for boletos (the title screens, the
// e-document manager's invoices and the registration service).
#include <QDateTime>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"

namespace selecaoboletotest {

class SelecaoBoleto : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // Title 90201 (Itaú, 1.250,00): its due date moved from the original
        // one, an invoice, and 300,00 received after today and before the
        // base date.
        sql("UPDATE talda_fin.titulo_receber SET data_vencimento_original = timestamp "
            "'2027-01-05' WHERE sequencial_titulo_receber = 90201;"
            "INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, "
            "numero_nota) VALUES (9201, 1, 555201);"
            "INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
            "sequencial_titulo_receber, sequencial_nota_saida) VALUES (9201, 90201, 9201);"
            "INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, "
            "codigo_tipo_baixa, data, valor_bruto, valor_liquido, usuario, data_criacao) VALUES "
            "(90201, 3, timestamp '2031-01-15', 300, 300, 'demo', timestamp '2031-01-15')");
        frame::ClearInList(9);
        frame::AddToInList(9, plat::Value(9201LL));
        frame::ClearInList(10);
        frame::AddToInList(10, plat::Value(90201LL));
        f = plat::Form::create<boleto::TF_eDocImpressaoBoleto>();
    }
    void TearDown() override {
        f->release();
        FrameTest::TearDown();
    }

    // Value and due date of the title on one road's selection.
    std::pair<std::string, std::string> naSelecao(const QString& texto, const QString& criterio,
                                                  int opcao) {
        plat::Query q;
        q.sql().setText(texto);
        if (!criterio.isEmpty()) {
            frame::ToggleSqlHints(q, {"CRITERIO-00", "CRITERIO-01"}, false);
            frame::ToggleSqlHints(q, {criterio}, true);
        } else {
            q.paramByName("TITULO_RECEBER").setAsInteger(90201);
        }
        q.paramByName("DATA_BASE").setAsDateTime(base);
        q.paramByName("OPCAO_VALOR").setAsInteger(opcao);
        q.open();
        EXPECT_FALSE(q.isEmpty());
        if (q.isEmpty())
            return {};
        return {
            QString::number(q.fieldByName("VALOR").asCurrency().toDouble(), 'f', 2).toStdString(),
            q.fieldByName("DATA_VENCIMENTO")
                .asDateTime()
                .toString("yyyy-MM-dd'T'HH:mm:ss")
                .toStdString()};
    }

    const QDateTime base = QDateTime(QDate(2031, 2, 1), QTime());
    boleto::TF_eDocImpressaoBoleto* f = nullptr;
};

TEST_F(SelecaoBoleto, TodoCaminhoDaOMesmoValorEVencimento) {
    const std::string atualizado =
        sql("SELECT round(pkg_titulo_receber.valor_atualizado(90201, timestamp '2031-02-01'), 2)");
    struct Caso {
        int opcao;
        int indice;
        const char* impressao;  // the species' IMPRESSAO_VENCIMENTO_FAT
        std::string valor;
        std::string vencimento;
    };
    const Caso casos[] = {
        {0, 1, "NULL", "1250.00", "2027-01-11T00:00:00"},
        {0, 1, "'O'", "1250.00", "2027-01-05T00:00:00"},
        // Open value today for a title without an index, at the base date
        // with one.
        {1, 1, "NULL", "1250.00", "2027-01-11T00:00:00"},
        {1, 2, "'O'", "950.00", "2027-01-05T00:00:00"},
        // Updated value, due at the base date.
        {2, 1, "'O'", atualizado, "2031-02-01T00:00:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.opcao) + " " + std::to_string(c.indice) + " " + c.impressao);
        sql("UPDATE talda_fin.titulo_receber SET codigo_indice = " + std::to_string(c.indice) +
            " WHERE sequencial_titulo_receber = 90201;"
            "UPDATE talda_fin.especie_cobranca SET impressao_vencimento_fat = " +
            c.impressao + " WHERE id_especie_cobranca = 11");
        const std::pair<std::string, std::string> esperado{c.valor, c.vencimento};
        EXPECT_EQ(sql("SELECT round(valor, 2) || '|' || to_char(data_vencimento, "
                      "'YYYY-MM-DD\"T\"HH24:MI:SS') FROM "
                      "pkg_titulo_receber.valor_vencimento_boleto(90201, " +
                      std::to_string(c.opcao) + ", timestamp '2031-02-01')"),
                  c.valor + "|" + c.vencimento);
        EXPECT_EQ(naSelecao(f->sql_boleto_laser, "CRITERIO-00", c.opcao), esperado);
        EXPECT_EQ(naSelecao(f->sql_boleto_avulso, "CRITERIO-01", c.opcao), esperado);
        EXPECT_EQ(naSelecao(boleto::SqlParametrosPlugBoleto(), {}, c.opcao), esperado);
    }
}

}  // namespace selecaoboletotest
