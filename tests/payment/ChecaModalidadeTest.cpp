// The checks every post of a modality row runs, as a table of rows: the
// message of the first that fails, or what the passing row was mended to.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "payment/ChecaModalidade.h"
#include "payment/LinhaFixture.h"
#include "support/Scripted.h"

using pagamentotest::LinhaTest;

namespace {

using Valores = std::vector<std::pair<const char*, const char*>>;

// One modality row as typed, with the outcome expected of it. Columns not named in linha stay as
// the fresh insert left them.
struct Caso {
    const char* nome;
    Valores linha;
    // Also decides the outcome: a null pointer means the check must return normally, any text
    // means it must abort.
    const char* recusa;  // part of the message; nullptr: the row passes
    // Read for passing rows alone, so refused rows leave it empty. Columns not listed here are not
    // compared.
    Valores depois;      // expected columns of a passing row ("" = null)
    // The default lets rows omit it. The utility slip that needs a due date sets it, because that
    // demand is tested under the CNAB 240 layout.
    const char* leiaute = "";
};

// Each refused row is otherwise filled far enough to reach the check it names: the key of 12
// digits comes with account and service type, or the message about required fields could come
// first. In the recomputed digits, agency 0006 gives 6 x 2 = 12, remainder 1 modulo 11, hence 10,
// written P; account 0123456 with weights 2 to 7 from the right sums to 77, remainder 0, hence 0.
// The typed 9 and 7 are replaced without a message.
const Caso kCasos[] = {
    {"237/45 CPF/CNPJ key of 12",
     {{"CODIGO_BANCO_MODALIDADE", "237"},
      {"MODALIDADE_PAGAMENTO", "45"},
      {"TIPO_CHAVE", "03"},
      {"CHAVE_PIX", "123456789012"},
      {"TIPO_CONTA", "1"},
      {"FINALIDADE_DOC", "01"}},
     "precisa conter 11 ou 14 caracteres",
     {}},
    {"237/45 without service type",
     {{"CODIGO_BANCO_MODALIDADE", "237"},
      {"MODALIDADE_PAGAMENTO", "45"},
      {"TIPO_CHAVE", "03"},
      {"CHAVE_PIX", "12345678901"},
      {"TIPO_CONTA", "1"}},
     "Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios",
     {}},
    {"237/45 account type in two digits",
     {{"CODIGO_BANCO_MODALIDADE", "237"},
      {"MODALIDADE_PAGAMENTO", "45"},
      {"TIPO_CHAVE", "03"},
      {"CHAVE_PIX", "12345678901"},
      {"TIPO_CONTA", "1"},
      {"FINALIDADE_DOC", "01"}},
     nullptr,
     {{"TIPO_CONTA", "01"}}},
    {"341/45 account type in two digits",
     {{"CODIGO_BANCO_MODALIDADE", "341"},
      {"MODALIDADE_PAGAMENTO", "45"},
      {"TIPO_CHAVE", "02"},
      {"CHAVE_PIX", "a@b.com"},
      {"TIPO_CONTA", "1"},
      {"FINALIDADE_DOC", "20"}},
     nullptr,
     {{"TIPO_CONTA", "01"}}},
    {"341/45 e-mail key without at sign",
     {{"CODIGO_BANCO_MODALIDADE", "341"},
      {"MODALIDADE_PAGAMENTO", "45"},
      {"TIPO_CHAVE", "02"},
      {"CHAVE_PIX", "ab.com"},
      {"FINALIDADE_DOC", "20"}},
     "O padrão do Tipo Chave E-mail está incorreto",
     {}},
    {"Bradesco payee account with a hyphen",
     {{"CODIGO_BANCO_MODALIDADE", "341"},
      {"MODALIDADE_PAGAMENTO", "31"},
      {"CODIGO_BANCO_FORNECEDOR", "237"},
      {"CONTA_CORRENTE_FORNECEDOR", "12-3"}},
     "A Conta Corrente informada(12-3) possui caracteres especiais",
     {}},
    {"Bradesco payee digits recomputed",
     {{"CODIGO_BANCO_MODALIDADE", "341"},
      {"MODALIDADE_PAGAMENTO", "31"},
      {"CODIGO_BANCO_FORNECEDOR", "237"},
      {"CODIGO_AGENCIA_FORNECEDOR", "0006"},
      {"DIGITO_AGENCIA_FORNECEDOR", "9"},
      {"CONTA_CORRENTE_FORNECEDOR", "0123456"},
      {"DIGITO_CONTA_FORNECEDOR", "7"}},
     nullptr,
     {{"DIGITO_AGENCIA_FORNECEDOR", "P"}, {"DIGITO_CONTA_FORNECEDOR", "0"}}},
    {"no paying bank", {{"MODALIDADE_PAGAMENTO", "01"}}, "É necessário informar o Banco! ", {}},
    {"409/03 to another bank",
     {{"CODIGO_BANCO_MODALIDADE", "409"},
      {"MODALIDADE_PAGAMENTO", "03"},
      {"CODIGO_BANCO_FORNECEDOR", "237"}},
     "só é permitida entre contas do banco 409-Unibanco",
     {}},
    {"409/03 within Unibanco",
     {{"CODIGO_BANCO_MODALIDADE", "409"},
      {"MODALIDADE_PAGAMENTO", "03"},
      {"CODIGO_BANCO_FORNECEDOR", "409"}},
     nullptr,
     {}},
    {"399/03 within HSBC",
     {{"CODIGO_BANCO_MODALIDADE", "399"},
      {"MODALIDADE_PAGAMENTO", "03"},
      {"CODIGO_BANCO_FORNECEDOR", "399"}},
     "só é permitida entre contas de bancos diferentes",
     {}},
    {"Santander 01 drops the slip's bar code",
     {{"CODIGO_BANCO_MODALIDADE", "33"},
      {"MODALIDADE_PAGAMENTO", "01"},
      {"CODIGO_BARRA_BOLETO", "8365"}},
     nullptr,
     {{"CODIGO_BARRA_BOLETO", ""}}},
    {"Santander 11 keeps it",
     {{"CODIGO_BANCO_MODALIDADE", "33"},
      {"MODALIDADE_PAGAMENTO", "11"},
      {"CODIGO_BARRA_BOLETO", "8365"}},
     nullptr,
     {{"CODIGO_BARRA_BOLETO", "8365"}}},
    {"Sicoob 13 drops the tax fields",
     {{"CODIGO_BANCO_MODALIDADE", "756"},
      {"MODALIDADE_PAGAMENTO", "13"},
      {"NUMERO_REFERENCIA_TRIBUTO", "77"},
      {"ID_PARAMETRO_PAGAMENTO_INSS", "4"},
      {"CODIGO_PARAMETRO_PAG_INSS", "2100"}},
     nullptr,
     {{"NUMERO_REFERENCIA_TRIBUTO", ""},
      {"ID_PARAMETRO_PAGAMENTO_INSS", ""},
      {"CODIGO_PARAMETRO_PAG_INSS", ""},
      {"CODIGO_BANCO", "756"}}},
    {"Sicoob 16 keeps them",
     {{"CODIGO_BANCO_MODALIDADE", "756"},
      {"MODALIDADE_PAGAMENTO", "16"},
      {"NUMERO_REFERENCIA_TRIBUTO", "77"},
      {"ID_PARAMETRO_PAGAMENTO_INSS", "4"}},
     nullptr,
     {{"NUMERO_REFERENCIA_TRIBUTO", "77"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "4"}}},
    {"Sicoob utility slip without bar code",
     {{"CODIGO_BANCO_MODALIDADE", "756"}, {"MODALIDADE_PAGAMENTO", "11"}},
     "obrigatório o preenchimento do código de barras",
     {}},
    {"Bradesco CNAB 240 utility slip without due date",
     {{"CODIGO_BANCO_MODALIDADE", "237"},
      {"MODALIDADE_PAGAMENTO", "11"},
      {"CODIGO_BARRA_BOLETO", "8365"}},
     "obrigatório o preenchimento da data vencimento",
     {},
     "CNAB 240"},
    {"CNPJ with a wrong digit",
     {{"CODIGO_BANCO_MODALIDADE", "1"},
      {"MODALIDADE_PAGAMENTO", "01"},
      {"RAZAO_SOCIAL_FAVORECIDO", "ACME"},
      {"TIPO_PESSOA_FAVORECIDO", "J"},
      {"CNPJ_CPF_FAVORECIDO", "11222333000182"}},
     "CNPJ do Favorecido inválido !",
     {}},
    {"a right CNPJ",
     {{"CODIGO_BANCO_MODALIDADE", "1"},
      {"MODALIDADE_PAGAMENTO", "01"},
      {"RAZAO_SOCIAL_FAVORECIDO", "ACME"},
      {"TIPO_PESSOA_FAVORECIDO", "J"},
      {"CNPJ_CPF_FAVORECIDO", "11222333000181"}},
     nullptr,
     {}},
    {"a bad CPF on a BB tax row is not checked",
     {{"CODIGO_BANCO_MODALIDADE", "1"},
      {"MODALIDADE_PAGAMENTO", "16"},
      {"RAZAO_SOCIAL_FAVORECIDO", "ZE"},
      {"TIPO_PESSOA_FAVORECIDO", "F"},
      {"CNPJ_CPF_FAVORECIDO", "12345678900"}},
     nullptr,
     {}},
};

class ChecaTest : public LinhaTest {
  protected:
    // True when the row was refused (after the expected message, if any).
    bool recusada(const char* leiaute, const char* mensagem) {
        testsupport::ScriptedDialogs dialogs;
        // The expectation has to be in place before the check runs, because the message is shown
        // during that call, ahead of the abort.
        if (mensagem)
            dialogs.expect(QString::fromUtf8(mensagem));
        // Just the layout is filled in; the rest of the context keeps its defaults, so no row here
        // depends on it.
        payment::ContextoModalidade c;
        c.leiautePagFor = QString::fromLatin1(leiaute);
        try {
            payment::ChecaLinhaModalidade(row, c);
        } catch (const plat::SilentAbort&) {
            return true;
        }
        return false;
    }
    // Cancel comes first because the previous row is still being edited: nothing here posts it.
    // Without the cancel its values could reach the next case.
    void limpaLinha() {
        row.cancel();
        row.insert();
    }
};

TEST_F(ChecaTest, EachRowMeetsItsFirstFailingCheckOrPassesMended) {
    // The document check depends on this switch. With it off, the CNPJ ending in 82 would pass and
    // its row would fail, as the next test shows from the other side.
    sql("update talda.config_talda set validar_cnpj_cpf = 1");
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        limpaLinha();
        // Values are set one by one in the order the table lists them, before any check runs.
        for (const auto& [col, v] : c.linha)
            f(col).setAsString(QString::fromUtf8(v));
        const bool recusou = recusada(c.leiaute, c.recusa);
        // A plain expectation, so one wrong row is reported under its name and the remaining rows
        // still run.
        EXPECT_EQ(recusou, c.recusa != nullptr);
        if (c.recusa) {
            // A refused row must still be open for editing, so that the user can correct it and
            // post again.
            EXPECT_TRUE(row.editing());
        } else {
            // A null column reads as an empty string, which is how the dropped bar code and tax
            // fields are recognised.
            for (const auto& [col, v] : c.depois)
                EXPECT_EQ(f(col).asString(), QString::fromUtf8(v)) << col;
        }
    }
}

// Uses the CNPJ with the wrong last digit that the table above expects to be refused. Several
// paying banks are tried, since the checks differ by bank and none of them may look at the
// document while the switch is off.
TEST_F(ChecaTest, WithoutTheCompanySwitchNoDocumentIsChecked) {
    sql("update talda.config_talda set validar_cnpj_cpf = 0");
    for (const char* banco : {"1", "237", "341", "399", "409", "756"}) {
        limpaLinha();
        // The payee's bank equals the paying bank here. That is acceptable with modality 01,
        // whereas 399 refuses it with modality 03.
        poe({{"CODIGO_BANCO_MODALIDADE", banco},
             {"MODALIDADE_PAGAMENTO", "01"},
             {"RAZAO_SOCIAL_FAVORECIDO", "ACME"},
             {"TIPO_PESSOA_FAVORECIDO", "J"},
             {"CNPJ_CPF_FAVORECIDO", "11222333000182"},
             {"CODIGO_BANCO_FORNECEDOR", banco}});
        EXPECT_FALSE(recusada("", nullptr)) << banco;
    }
}

// 0.125 goes down to 0.12 and 0.135 up to 0.14, because 2 and 4 are even; 0.126 is no tie and goes
// to 0.13. This differs from payables::MultiplicaDivide, which sends ties away from zero, so the
// two cannot be swapped without moving cents.
TEST(Arredonda, TiesGoToTheEvenCent) {
    struct Caso {
        const char* valor;
        const char* esperado;
    };
    for (const Caso c : {Caso{"0.125", "0.12"}, Caso{"0.135", "0.14"}, Caso{"-0.125", "-0.12"},
                         Caso{"120.005", "120.00"}, Caso{"0.126", "0.13"}}) {
        // Parsed from text to keep the tie exact: 0.135 and 120.005 have no exact binary form, and
        // as doubles they would fall to one side of the half.
        const auto v = plat::Currency::parse(c.valor);
        const auto e = plat::Currency::parse(c.esperado);
        ASSERT_TRUE(v && e);
        EXPECT_EQ(payment::Arredonda(2, *v), *e) << c.valor;
    }
}

}  // namespace
