/*
 * Builds and runs the payroll pages of the employee screen: identification, admission with its
 * trial period, dependants, calculation flags, and a panel that copies another employee's data.
 * Static tables drive most of it: one lists the payroll columns with their defaults, another the
 * look-ups, another the check boxes. The controls bind to the screen's dsFuncionario, and the
 * rules read and write the current row of qryFuncionario, so that row is the state the pages
 * share. Handlers that recalculate on leaving a control act only while the row is in edit, while
 * showing certain pages puts it in edit first. Dependants have a query of their own, reopened for
 * the employee on screen.
 */
#include "roles/U_Entidade2_Funcionario_Folha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_Dependente.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"

namespace roles {

namespace {

// Upper limit for the first trial period and its extension added together, not for either one
// alone.
constexpr int kDiasExperienciaFolha = 90;

// The payroll columns with their value on a new row; those without a
// default start empty.
struct TColunaFolha {
    // Column name in the employee row; ColunasFolha hands it out and PoePadroesFolha writes
    // through it.
    const char* nome;
    // Zero is a real default here (an unticked box), which is why the marker for "no default" has
    // to be negative.
    int padrao;  // -1: empty
};
// One list with two uses: ColunasFolha returns every name in this order, and PoePadroesFolha
// writes the values that are not -1. A column added here therefore takes part in both. TIPO_CONTA
// is marked -1 because its default is a letter, which this integer cannot hold; PoePadroesFolha
// sets it separately.
const TColunaFolha kColunasFolha[] = {
    // Identificação
    {"ID_TIPO_FOLHA", -1},
    {"ID_SINDICATO", -1},
    {"ID_TIPO_FUNCIONARIO", -1},
    {"ID_CARGO", -1},
    {"ID_HORARIO_TRABALHO", -1},
    {"ID_TIPO_PAGAMENTO", -1},
    {"CODIGO_BANCO", -1},
    {"CODIGO_AGENCIA", -1},
    {"DIGITO_AGENCIA", -1},
    {"CONTA_BANCARIA", -1},
    {"DIGITO_CONTA_BANCARIA", -1},
    {"TIPO_CONTA", -1},
    {"ID_JORNADA_TRABALHO", -1},
    {"ID_CATEGORIA_TRABALHADOR", -1},
    {"ID_PLANO_SAUDE", -1},
    {"ESTAGIARIO", 0},
    // Admissão
    {"ID_CAGED_ADMISSAO", -1},
    {"DATA_ADMISSAO", -1},
    {"DIAS_PRIMEIRO_PERIODO", 30},
    {"DATA_INICIO_EXPERIENCIA", -1},
    {"DATA_FINAL_EXPERIENCIA", -1},
    {"DIAS_PRORROGACAO", -1},
    {"DATA_INICIO_PRORROGACAO", -1},
    {"DATA_FINAL_PRORROGACAO", -1},
    {"SALARIO_CONTRATUAL", -1},
    {"APRENDIZ", 0},
    {"CONTRIBUICAO_SINDICAL_ADMISSAO", 0},
    {"PERIODICIDADE_EXAME", 6},
    {"DATA_ULTIMO_EXAME", -1},
    // Cálculo
    {"POSSUI_ADICIONAL_PERICULOSIDAD", 0},
    {"POSSUI_ADICIONAL_INSALUBRIDADE", 0},
    {"PERCENTUAL_INSALUBRIDADE", 0},
    {"CONTRIBUI_PREVIDENCIA", 0},
    {"CONTRIBUI_MENSALIDADE", 0},
    {"UTILIZA_VALE_TRANSPORTE", 0},
    {"RECEBE_CESTA_BASICA", 0},
    {"RECEBE_ADIANTAMENTO_SALARIAL", 1},
    {"RECEBE_HORA_EXTRA", 1},
    {"CARTAO_PONTO_AUTOMATICO", 0},
    {"CONTRIBUI_CONFEDERATIVA", 1},
    {"UTILIZA_VALE_REFEICAO", 0},
    {"RECEBE_GRATIFICACAO_FUNCAO", 0},
    {"CONTRIBUI_SINDICAL", 1},
    // kept with the row, not on the screen
    {"CODIGO_BANCO_FGTS", -1},
    {"CODIGO_AGENCIA_FGTS", -1},
    {"DIGITO_AGENCIA_FGTS", -1},
    {"CONTA_FGTS", -1},
    {"DIGITO_CONTA_FGTS", -1}};

// The boxes of "Cálculo", in the order shown.
const std::pair<const char*, const char*> kCaixasCalculoFolha[] = {
    {"POSSUI_ADICIONAL_PERICULOSIDAD", "Possui Adicional Periculosidade"},
    {"POSSUI_ADICIONAL_INSALUBRIDADE", "Possui Adicional Insalubridade"},
    {"CONTRIBUI_PREVIDENCIA", "Contribui Previdência"},
    {"CONTRIBUI_MENSALIDADE", "Contribui Mensalidade Social"},
    {"UTILIZA_VALE_TRANSPORTE", "Utiliza Vale Transporte"},
    {"RECEBE_CESTA_BASICA", "Recebe Cesta Básica"},
    {"RECEBE_ADIANTAMENTO_SALARIAL", "Recebe Adiantamento Salarial"},
    {"RECEBE_HORA_EXTRA", "Recebe Hora Extra"},
    {"CARTAO_PONTO_AUTOMATICO", "Cartão Ponto Automático"},
    {"CONTRIBUI_CONFEDERATIVA", "Contribui Confederativa"},
    {"UTILIZA_VALE_REFEICAO", "Utiliza Vale Refeição"},
    {"RECEBE_GRATIFICACAO_FUNCAO", "Recebe Gratificação Função"},
    {"CONTRIBUI_SINDICAL", "Contribui Sindical"}};

// A field of "Identificação" with its look-up and the description its exit
// fills from the code's table.
struct TPesquisaFolha {
    // Must start with a three-letter prefix: montaIdentificacao replaces the first three
    // characters to name the button and the text, so "dbeCargo" also gives "sbCargo" and
    // "txtCargo".
    const char* edit;
    const char* rotulo;
    // Column of the employee row that receives the code. Two values get extra treatment in
    // montaIdentificacao: ID_CARGO and CODIGO_FPAS.
    const char* campo;
    // The aliases carry accents and serve as headings, so this text is read as UTF-8 and not as
    // Latin-1 like the plain names.
    const char* sql;
    // Position, counted from 1, of the SELECT column whose value is stored. It is 2 where the
    // description comes first, 1 where the code does, and 3 for the worker category, whose key
    // follows the description and the visible code.
    int resultado;
    const char* descricao;  // the row's display column
    // Table searched when the field is left: the row whose chave equals the code supplies
    // colunaDescricao.
    const char* tabela;
    const char* colunaDescricao;
    const char* chave;
};
// Each row becomes one line of the page, in this order. Changing the column order of a SELECT
// means changing the number after it as well, or another column's value would be stored as the
// code.
const TPesquisaFolha kPesquisasFolha[] = {
    {"dbeTipoFolha", "Tipo Folha", "ID_TIPO_FOLHA",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_FOLHA \"Código\" FROM TALDA_RH.TIPO_FOLHA "
     "ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_FOLHA", "TALDA_RH.TIPO_FOLHA", "DESCRICAO", "ID_TIPO_FOLHA"},
    {"dbeSindicato", "Sindicato", "ID_SINDICATO",
     "SELECT NOME \"Nome\", ID_SINDICATO \"Código\" FROM TALDA_RH.SINDICATO ORDER BY NOME", 2,
     "NOME_SINDICATO", "TALDA_RH.SINDICATO", "NOME", "ID_SINDICATO"},
    {"dbeTipoFuncionario", "Tipo Funcionário", "ID_TIPO_FUNCIONARIO",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_FUNCIONARIO \"Código\" FROM "
     "TALDA_RH.TIPO_FUNCIONARIO ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_FUNCIONARIO", "TALDA_RH.TIPO_FUNCIONARIO", "DESCRICAO",
     "ID_TIPO_FUNCIONARIO"},
    {"dbeCargo", "Cargo", "ID_CARGO",
     "SELECT DESCRICAO \"Descrição\", ID_CARGO \"Código\" FROM TALDA_RH.CARGO ORDER BY DESCRICAO",
     2, "DESCRICAO_CARGO", "TALDA_RH.CARGO", "DESCRICAO", "ID_CARGO"},
    {"dbeHorarioTrabalho", "Horário Trabalho", "ID_HORARIO_TRABALHO",
     "SELECT DESCRICAO \"Descrição\", ID_HORARIO_TRABALHO \"Código\" FROM "
     "TALDA_RH.HORARIO_TRABALHO ORDER BY DESCRICAO",
     2, "DESCRICAO_HORARIO_TRABALHO", "TALDA_RH.HORARIO_TRABALHO", "DESCRICAO",
     "ID_HORARIO_TRABALHO"},
    {"dbeGrauInstrucao", "Grau Instrução", "CODIGO_GRAU_INSTRUCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_GRAU_INSTRUCAO \"Código\" FROM "
     "TALDA_RH.GRAU_INSTRUCAO ORDER BY DESCRICAO",
     2, "DESCRICAO_GRAU_INSTRUCAO", "TALDA_RH.GRAU_INSTRUCAO", "DESCRICAO",
     "CODIGO_GRAU_INSTRUCAO"},
    {"dbeTipoPagamento", "Tipo Pagamento", "ID_TIPO_PAGAMENTO",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_PAGAMENTO \"Código\" FROM TALDA_RH.TIPO_PAGAMENTO "
     "ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_PAGAMENTO", "TALDA_RH.TIPO_PAGAMENTO", "DESCRICAO", "ID_TIPO_PAGAMENTO"},
    {"dbeBanco", "Banco", "CODIGO_BANCO",
     "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALDA_FIN.BANCO ORDER BY NOME", 2,
     "NOME_BANCO", "TALDA_FIN.BANCO", "NOME", "CODIGO_BANCO"},
    {"dbeVinculo", "Vínculo Empregatício", "CODIGO_VINCULO_EMPREGATICIO",
     "SELECT DESCRICAO \"Nome\", CODIGO_VINCULO_EMPREGATICIO \"Código\" FROM "
     "TALDA_RH.VINCULO_EMPREGATICIO ORDER BY DESCRICAO",
     2, "DESCRICAO_VINCULO_EMPREGATICIO", "TALDA_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
     "CODIGO_VINCULO_EMPREGATICIO"},
    {"dbeJornada", "Jornada Trabalho", "ID_JORNADA_TRABALHO",
     "SELECT DESCRICAO \"Descrição\", ID_JORNADA_TRABALHO \"Código\" FROM "
     "TALDA_RH.JORNADA_TRABALHO ORDER BY DESCRICAO",
     2, "DESCRICAO_JORNADA_TRABALHO", "TALDA_RH.JORNADA_TRABALHO", "DESCRICAO",
     "ID_JORNADA_TRABALHO"},
    {"dbeFPAS", "FPAS", "CODIGO_FPAS",
     "SELECT CODIGO_FPAS \"Código\", DESCRICAO \"Descrição\" FROM TALDA_RH.FPAS ORDER BY "
     "CODIGO_FPAS",
     1, "DESCRICAO_FPAS", "TALDA_RH.FPAS", "DESCRICAO", "CODIGO_FPAS"},
    {"dbeOcorrenciaSefip", "Ocorrência SEFIP", "CODIGO_OCORRENCIA_SEFIP",
     "SELECT CODIGO_OCORRENCIA_SEFIP \"Código\", DESCRICAO \"Descrição\" FROM "
     "TALDA_RH.OCORRENCIA_SEFIP ORDER BY DESCRICAO",
     1, "DESCRICAO_OCORRENCIA_SEFIP", "TALDA_RH.OCORRENCIA_SEFIP", "DESCRICAO",
     "CODIGO_OCORRENCIA_SEFIP"},
    {"dbeCategoria", "Categoria Trabalhador", "ID_CATEGORIA_TRABALHADOR",
     "SELECT DESCRICAO \"Descrição\", CODIGO_CATEGORIA_TRABALHADOR \"Código\", "
     "ID_CATEGORIA_TRABALHADOR \"Chave\" FROM "
     "TALDA_RH.CATEGORIA_TRABALHADOR ORDER BY DESCRICAO",
     3, "DESCRICAO_CATEGORIA", "TALDA_RH.CATEGORIA_TRABALHADOR", "DESCRICAO",
     "ID_CATEGORIA_TRABALHADOR"},
    {"dbePlanoSaude", "Plano Saúde", "ID_PLANO_SAUDE",
     "SELECT DESCRICAO \"Descrição\", ID_PLANO_SAUDE \"Código\" FROM TALDA_RH.PLANO_SAUDE ORDER BY "
     "DESCRICAO",
     2, "DESCRICAO_PLANO_SAUDE", "TALDA_RH.PLANO_SAUDE", "DESCRICAO", "ID_PLANO_SAUDE"},
    {"dbeFuncaoFolha", "Função", "CODIGO_FUNCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM TALDA_RH.FUNCAO ORDER BY "
     "DESCRICAO",
     2, "DESCRICAO_FUNCAO", "TALDA_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO"}};

// A null field becomes an invalid QDate, which the trial-period functions take as "no date". The
// time of day is dropped, so day counts work on whole dates.
QDate dataFolha(plat::Field& f) {
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// The reverse of dataFolha: a valid date is stored at midnight and an invalid one clears the
// field, so a date that no longer applies does not linger in the row.
void poeDataFolha(plat::Field& f, const QDate& d) {
    if (d.isValid())
        f.setValue(plat::Value(QDateTime(d, QTime(0, 0))));
    else
        f.clear();
}

// A field holding only blanks counts as empty too, so it triggers no look-up.
bool vazioFolha(plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// The control is named after its column, for example "cbAPRENDIZ".
plat::DBCheckBox* caixaFolha(const char* campo, const char* rotulo, plat::DataSource* ds,
                             QWidget* pai) {
    auto* c = new plat::DBCheckBox(QStringLiteral("cb") + QString::fromLatin1(campo),
                                   QString::fromUtf8(rotulo), pai);
    // The stored values are 1 and 0, in line with the integer defaults of kColunasFolha and with
    // the test for 1 in mostraInsalubridade.
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    c->setDataField(ds, QString::fromLatin1(campo));
    return c;
}

// Works for any control type built from a name and a parent that offers setDataField; the pages
// use it for plain, date, currency and combo editors.
template <class E>
E* editaFolha(const char* nome, plat::DataSource* ds, const char* campo, QWidget* pai) {
    auto* e = new E(QString::fromLatin1(nome), pai);
    e->setDataField(ds, QString::fromLatin1(campo));
    return e;
}

plat::DBText* textoFolha(const QString& nome, plat::DataSource* ds, const char* campo,
                         QWidget* pai) {
    auto* t = new plat::DBText(nome, pai);
    t->setDataField(ds, QString::fromLatin1(campo));
    return t;
}

}  // namespace

// ---------------------------------------------------------------- trial period

void AjustaProrrogacaoExperiencia(ContratoExperiencia& c) {
    int dias = c.diasProrrogacao.value_or(0);
    if (dias > 0) {
        // With a first period of 60 days and 45 asked for, 105 exceeds 90 and the extension is cut
        // to 30.
        if (dias + c.diasPrimeiroPeriodo > kDiasExperienciaFolha)
            dias = kDiasExperienciaFolha - c.diasPrimeiroPeriodo;
        c.inicioProrrogacao = c.final_.isValid() ? c.final_.addDays(1) : QDate();
        // The start day counts as day one, hence the minus one. In a non-leap year, a first period
        // ending on 30 January with 60 more days runs from 31 January to 31 March. Without a valid
        // end of the first period the days are kept and both dates stay empty.
        c.finalProrrogacao =
            c.inicioProrrogacao.isValid() ? c.inicioProrrogacao.addDays(dias - 1) : QDate();
    }
    // Tested again rather than as an else, because the cut above can itself bring the days to zero
    // or below. A first period of 90 days with 15 asked for gives 0, and the dates just computed
    // must then be removed.
    if (dias <= 0) {
        dias = 0;
        c.inicioProrrogacao = {};
        c.finalProrrogacao = {};
    }
    c.diasProrrogacao = dias;
}

// Works out the whole trial period from the admission date and the length of the first period,
// then leaves the extension to AjustaProrrogacaoExperiencia.
void CalculaExperiencia(ContratoExperiencia& c) {
    c.inicio = c.admissao;
    // The admission day is day one: 30 days from 1 January end on 30 January.
    c.final_ = c.inicio.isValid() ? c.inicio.addDays(c.diasPrimeiroPeriodo - 1) : QDate();
    // Only a missing extension is filled with the remainder, 60 days after a first period of 30.
    // An extension of 0 is a value and stays 0, so an employee can be kept without one.
    if (!c.diasProrrogacao)
        c.diasProrrogacao = kDiasExperienciaFolha - c.diasPrimeiroPeriodo;
    AjustaProrrogacaoExperiencia(c);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order is that of kColunasFolha, and columns not shown on screen are included.
const QStringList& ColunasFolha() {
    static const QStringList colunas = [] {
        QStringList l;
        for (const TColunaFolha& c : kColunasFolha)
            l << QString::fromLatin1(c.nome);
        return l;
    }();
    return colunas;
}

// Meant for a new row: columns without a default are skipped, not cleared, so whatever they
// already hold would remain.
void PoePadroesFolha(plat::DataSet& f) {
    for (const TColunaFolha& c : kColunasFolha) {
        if (c.padrao >= 0)
            Campo(f, c.nome).setValue(c.padrao);
    }
    // "S" is the value rgTipoConta shows as "Conta Salário".
    Campo(f, "TIPO_CONTA").setValue(QStringLiteral("S"));
}

// ---------------------------------------------------------------- the tab

FolhaFuncionario::FolhaFuncionario(TF_Entidade2_Funcionario& tela, plat::PageControl* paginas,
                                   QWidget* painelCopia)
    : tela_(tela), paginas_(paginas) {
    // The pages are created before the monta methods run because each method uses its page as the
    // parent of its controls. The handlers set there capture this object and reach the screen
    // through tela_, so both must outlive any event the controls can still raise.
    tsIdentificacao =
        paginas->addPage(QStringLiteral("tsIdentificacao"), QStringLiteral("Identificação"));
    tsAdmissao = paginas->addPage(QStringLiteral("tsAdmissao"), QStringLiteral("Admissão"));
    tsDependentes =
        paginas->addPage(QStringLiteral("tsDependentes"), QStringLiteral("Dependentes"));
    tsCalculo = paginas->addPage(QStringLiteral("tsCalculo"), QStringLiteral("Cálculo"));
    montaIdentificacao();
    montaAdmissao();
    montaDependentes();
    montaCalculo();
    montaCopia(painelCopia);
}

// Lays out one line per row of kPesquisasFolha, with code, search button and description, followed
// by the controls that need no look-up.
void FolhaFuncionario::montaIdentificacao() {
    QWidget* p = tsIdentificacao;
    plat::DataSource* ds = &tela_.dsFuncionario;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    for (const TPesquisaFolha& r : kPesquisasFolha) {
        auto* e = editaFolha<plat::DBEdit>(r.edit, ds, r.campo, p);
        auto* b = new plat::SpeedButton(QString::fromLatin1(r.edit).replace(0, 3, "sb"),
                                        QStringLiteral("..."), p);
        auto* t = textoFolha(QString::fromLatin1(r.edit).replace(0, 3, "txt"), ds, r.descricao, p);
        Destaca(t);
        registry::LinhaGrade(grade, linha, QString::fromUtf8(r.rotulo), {e, b, t});
        // Fills the description from the code when the field is left, and is also handed to the
        // search. The table row is captured by value; its pointers lead to string literals, so the
        // copy stays good after the loop ends.
        const auto saida = [this, r] {
            plat::DataSet& f = tela_.qryFuncionario;
            // Merely passing through the field while browsing must not change the row, so nothing
            // is written unless it is already in edit.
            if (!f.editing() || vazioFolha(Campo(f, r.campo)))
                return;
            const plat::Value codigo = Campo(f, r.campo).value();
            Campo(f, r.descricao)
                .setValue(frame::LookupValue(QString::fromLatin1(r.tabela),
                                             QString::fromLatin1(r.colunaDescricao),
                                             QString::fromLatin1(r.chave), {}, codigo));
            // A job also determines NUMERO_CBO, which is read from the same TALDA_RH.CARGO row and
            // kept in step with ID_CARGO here.
            if (QLatin1String(r.campo) == QLatin1String("ID_CARGO"))
                Campo(f, "NUMERO_CBO")
                    .setValue(frame::LookupValue(QStringLiteral("TALDA_RH.CARGO"),
                                                 QStringLiteral("NUMERO_CBO"),
                                                 QStringLiteral("ID_CARGO"), {}, codigo));
        };
        LigaPesquisa(
            e, b,
            [this, e, r, saida] {
                frame::PesquisaCampo c;
                c.edit = e;
                c.sql = QString::fromUtf8(r.sql);
                c.resultado = r.resultado;
                c.campoPadrao = r.resultado;
                c.dialogo = frame::PesquisaDialogo::Global2;
                c.campo = QString::fromLatin1(r.campo);
                c.saida = saida;
                frame::Pesquisa(tela_.qryFuncionario, c);
            },
            saida);
        // travaFPAS uses both pointers without testing them, so the table has to keep its
        // CODIGO_FPAS row.
        if (QLatin1String(r.campo) == QLatin1String("CODIGO_FPAS")) {
            dbeFPAS = e;
            sbFPAS = b;
        }
    }
    auto* conta = new QHBoxLayout;
    // The four parts of the account share one grid line. Each temporary name lasts until its call
    // returns, and editaFolha has copied it into a QString by then.
    for (const char* c :
         {"CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_BANCARIA", "DIGITO_CONTA_BANCARIA"})
        conta->addWidget(editaFolha<plat::DBEdit>((QByteArray("dbe") + c).constData(), ds, c, p));
    // The label leaves linha alone because the layout placed next belongs on the same line; that
    // call moves it on.
    grade->addWidget(
        new plat::Label(QStringLiteral("lblContaBancaria"), QStringLiteral("Agência / Conta"), p),
        linha, 0);
    grade->addLayout(conta, linha++, 1, 1, 3);
    auto* tipoConta =
        new plat::DBRadioGroup(QStringLiteral("rgTipoConta"), QStringLiteral("Tipo Conta"), p);
    tipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"),
                         QStringLiteral("Conta Salário")},
                        3);
    // Paired by position with the items above: "C" for Conta Corrente, "P" for Conta Poupança, "S"
    // for Conta Salário. Reordering one list without the other would store the wrong type.
    tipoConta->values = {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")};
    tipoConta->setDataField(ds, QStringLiteral("TIPO_CONTA"));
    grade->addWidget(tipoConta, linha++, 0, 1, 4);
    auto* re = editaFolha<plat::DBEdit>("dbeCodigoREFolha", ds, "CODIGO_RE", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Número Registro"), {re});
    // SALARIO is only displayed here; the amount that can be typed is SALARIO_CONTRATUAL on the
    // admission page.
    auto* salario = textoFolha(QStringLiteral("txtSalario"), ds, "SALARIO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Salário"), {salario});
    grade->addWidget(caixaFolha("ESTAGIARIO", "Estagiário", ds, p), linha++, 0, 1, 4);
    grade->setRowStretch(linha, 1);
}

void FolhaFuncionario::montaAdmissao() {
    QWidget* p = tsAdmissao;
    plat::DataSource* ds = &tela_.dsFuncionario;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    auto* caged = editaFolha<plat::DBEdit>("dbeCagedAdmissao", ds, "ID_CAGED_ADMISSAO", p);
    auto* sbCaged = new plat::SpeedButton(QStringLiteral("sbCagedAdmissao"), "...", p);
    auto* txtCaged = textoFolha(QStringLiteral("txtCagedAdmissao"), ds, "DESCRICAO_CAGEDA", p);
    Destaca(txtCaged);
    registry::LinhaGrade(grade, linha, QStringLiteral("CAGED"), {caged, sbCaged, txtCaged});
    // Looks the description up by ID_CAGED, the key the row stores, and not by the CODIGO_CAGED
    // the user picks from the list.
    const auto saidaCaged = [this] {
        plat::DataSet& f = tela_.qryFuncionario;
        if (!f.editing() || vazioFolha(Campo(f, "ID_CAGED_ADMISSAO")))
            return;
        Campo(f, "DESCRICAO_CAGEDA")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_RH.CAGED"),
                                         QStringLiteral("DESCRICAO"), QStringLiteral("ID_CAGED"),
                                         {}, Campo(f, "ID_CAGED_ADMISSAO").value()));
    };
    // Differs from the look-ups of the first page: the list offers CODIGO_CAGED while the row
    // keeps ID_CAGED. The choice is therefore fetched with PesquisaValor and translated before it
    // is stored.
    LigaPesquisa(
        caged, sbCaged,
        [this, caged, saidaCaged] {
            frame::PesquisaCampo c;
            c.edit = caged;
            c.sql = QStringLiteral(
                "SELECT CODIGO_CAGED \"Código\", DESCRICAO \"Descrição\" FROM TALDA_RH.CAGED\n"
                " ORDER BY DESCRICAO");
            c.dialogo = frame::PesquisaDialogo::Global2;
            const plat::Value codigo = frame::PesquisaValor(c);
            // Without a choice the method leaves before the row is put in edit, so the row is not
            // touched.
            if (codigo.isNull())
                return;
            plat::DataSet& f = tela_.qryFuncionario;
            // Needed for the write below and for saidaCaged, which does nothing on a row that is
            // not in edit.
            if (!f.editing())
                f.edit();
            Campo(f, "ID_CAGED_ADMISSAO")
                .setValue(frame::LookupValue(QStringLiteral("TALDA_RH.CAGED"),
                                             QStringLiteral("ID_CAGED"),
                                             QStringLiteral("CODIGO_CAGED"), {}, codigo));
            saidaCaged();
        },
        saidaCaged);
    dbeDataAdmissao = editaFolha<plat::DBDateEdit>("dbeDataAdmissao", ds, "DATA_ADMISSAO", p);
    // The screen is called on entry, before the date can be changed, and again from
    // dbeDataAdmissaoExit once it has been left.
    dbeDataAdmissao->onEnter = [this](QWidget&) { tela_.GuardaDataAdmissao(); };
    dbeDataAdmissao->onExit = [this](QWidget&) { dbeDataAdmissaoExit(); };
    DataDoInicio(dbeDataAdmissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Admissão"), {dbeDataAdmissao});
    cbDiasPrimeiroPeriodo =
        editaFolha<plat::DBComboBox>("cbDiasPrimeiroPeriodo", ds, "DIAS_PRIMEIRO_PERIODO", p);
    cbDiasPrimeiroPeriodo->setItems(
        {QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90")});
    // A new first period moves its end date and everything after it, so the full calculation runs.
    // If 60 days of extension were stored and the first period goes from 30 to 45, the extension
    // drops to 45.
    cbDiasPrimeiroPeriodo->onExit = [this](QWidget&) {
        if (tela_.qryFuncionario.editing())
            AtualizaExperiencia();
    };
    auto* inicio =
        textoFolha(QStringLiteral("txtInicioExperiencia"), ds, "DATA_INICIO_EXPERIENCIA", p);
    auto* final_ =
        textoFolha(QStringLiteral("txtFinalExperiencia"), ds, "DATA_FINAL_EXPERIENCIA", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Contrato Experiência"),
                         {cbDiasPrimeiroPeriodo, inicio, final_});
    dbeDiasProrrogacao = editaFolha<plat::DBEdit>("dbeDiasProrrogacao", ds, "DIAS_PRORROGACAO", p);
    // Only the extension is recalculated here; the dates of the first period do not depend on it.
    dbeDiasProrrogacao->onExit = [this](QWidget&) {
        if (tela_.qryFuncionario.editing())
            AjustaProrrogacao();
    };
    auto* inicioP =
        textoFolha(QStringLiteral("txtInicioProrrogacao"), ds, "DATA_INICIO_PRORROGACAO", p);
    auto* finalP =
        textoFolha(QStringLiteral("txtFinalProrrogacao"), ds, "DATA_FINAL_PRORROGACAO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Prorrogação"),
                         {dbeDiasProrrogacao, inicioP, finalP});
    dbeSalarioContratual =
        editaFolha<plat::DBCurrencyEdit>("dbeSalarioContratual", ds, "SALARIO_CONTRATUAL", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Salário Contratual"),
                         {dbeSalarioContratual});
    grade->addWidget(caixaFolha("APRENDIZ", "Aprendiz", ds, p), linha++, 0, 1, 4);
    grade->addWidget(
        caixaFolha("CONTRIBUICAO_SINDICAL_ADMISSAO", "Contribuiu Sindical Ano Admissão", ds, p),
        linha++, 0, 1, 4);
    auto* periodicidade = new plat::DBRadioGroup(QStringLiteral("rgPeriodicidadeExame"),
                                                 QStringLiteral("Periodicidade Exame"), p);
    periodicidade->setItems({QStringLiteral("6 meses"), QStringLiteral("12 meses")}, 2);
    // Stored as the number of months, paired by position with the items; 6 is also the default for
    // a new row.
    periodicidade->values = {QStringLiteral("6"), QStringLiteral("12")};
    periodicidade->setDataField(ds, QStringLiteral("PERIODICIDADE_EXAME"));
    grade->addWidget(periodicidade, linha++, 0, 1, 4);
    auto* exame = editaFolha<plat::DBDateEdit>("dbeDataUltimoExame", ds, "DATA_ULTIMO_EXAME", p);
    DataDoInicio(exame);
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Último Exame"), {exame});
    grade->setRowStretch(linha, 1);
}

void FolhaFuncionario::montaDependentes() {
    QWidget* p = tsDependentes;
    qryFuncDependente.setName(QStringLiteral("qryFuncDependente"));
    // The outer joins keep dependants that have no nationality or marital status. The order by
    // ID_DEPENDENTE matters beyond display: AtualizaGridDependente goes to the last row to reach
    // the highest id. The query is only prepared here and is opened by AbreDependentes.
    qryFuncDependente.sql().setText(QStringLiteral(
        "SELECT D.*, N.DESCRICAO AS DESCRICAO_NACIONALIDADE,\n"
        "       EC.DESCRICAO AS DESCRICAO_ESTADO_CIVIL\n"
        "  FROM TALDA_RH.DEPENDENTE D\n"
        "  LEFT JOIN TALDA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
        "  LEFT JOIN TALDA_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
        " WHERE D.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY D.ID_DEPENDENTE"));
    auto* linhas = new QVBoxLayout(p);
    auto* botoes = new QHBoxLayout;
    sbAdicionaDependente = new plat::SpeedButton(QStringLiteral("sbAdicionaDependente"),
                                                 QStringLiteral("&Adiciona"), p);
    sbModificaDependente = new plat::SpeedButton(QStringLiteral("sbModificaDependente"),
                                                 QStringLiteral("&Modifica"), p);
    sbExcluiDependente =
        new plat::SpeedButton(QStringLiteral("sbExcluiDependente"), QStringLiteral("&Exclui"), p);
    sbAdicionaDependente->onClick = [this](QWidget&) { AdicionaDependente(); };
    sbModificaDependente->onClick = [this](QWidget&) { ModificaDependente(); };
    sbExcluiDependente->onClick = [this](QWidget&) { ExcluiDependente(); };
    for (auto* b : {sbAdicionaDependente, sbModificaDependente, sbExcluiDependente})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linhas->addLayout(botoes);
    grdDependente = new plat::DBGrid(QStringLiteral("grdDependente"), p);
    grdDependente->setColumns(
        {plat::GridColumn(QStringLiteral("ID_DEPENDENTE"), QStringLiteral("Código"), 70),
         plat::GridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 360)});
    grdDependente->setReadOnly(true);
    grdDependente->setDataSource(&dsFuncDependente);
    // A double click does the same as the Modifica button, so it also respects that button being
    // disabled.
    grdDependente->onDblClick = [this](QWidget&) {
        if (sbModificaDependente->isEnabled())
            ModificaDependente();
    };
    linhas->addWidget(grdDependente, 1);
}

void FolhaFuncionario::montaCalculo() {
    QWidget* p = tsCalculo;
    plat::DataSource* ds = &tela_.dsFuncionario;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    for (const auto& [campo, rotulo] : kCaixasCalculoFolha) {
        auto* c = caixaFolha(campo, rotulo, ds, p);
        grade->addWidget(c, linha / 2, linha % 2);
        ++linha;
        // This box controls whether the percentage below is visible, so a click on it has to
        // refresh that at once.
        if (QLatin1String(campo) == QLatin1String("POSSUI_ADICIONAL_INSALUBRIDADE")) {
            cbInsalubridade = c;
            c->onClick = [this](QWidget&) { mostraInsalubridade(); };
        }
    }
    linha = (linha + 1) / 2;
    dbePercentualInsalubridade =
        editaFolha<plat::DBEdit>("dbePercentualInsalubridade", ds, "PERCENTUAL_INSALUBRIDADE", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("%"), {dbePercentualInsalubridade});
    grade->setRowStretch(linha, 1);
}

// Builds the copy panel outside the four pages, on the widget the constructor was given.
void FolhaFuncionario::montaCopia(QWidget* pai) {
    auto* painel = new plat::GroupBox(QStringLiteral("gbCopiarDados"),
                                      QStringLiteral("Copiar os dados do Funcionário"), pai);
    auto* l = new QHBoxLayout(painel);
    edtFuncionarioOrigem = new plat::Edit(QStringLiteral("edtFuncionarioOrigem"), painel);
    // Limits typing to digits, since the text is later converted to a number; an empty box is
    // still accepted.
    edtFuncionarioOrigem->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), edtFuncionarioOrigem));
    sbFuncionarioOrigem =
        new plat::SpeedButton(QStringLiteral("sbFuncionarioOrigem"), "...", painel);
    lblFuncionarioOrigem = new plat::Label(QStringLiteral("lblFuncionarioOrigem"), {}, painel);
    Destaca(lblFuncionarioOrigem);
    sbCopiarDados =
        new plat::SpeedButton(QStringLiteral("sbCopiarDados"), QStringLiteral("Executar"), painel);
    edtFuncionarioOrigem->onExit = [this](QWidget&) { edtFuncionarioOrigemExit(); };
    edtFuncionarioOrigem->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbFuncionarioOrigem->click();
    };
    sbFuncionarioOrigem->onClick = [this](QWidget&) {
        frame::PesquisaCampo c;
        c.edit = edtFuncionarioOrigem;
        c.sql = QStringLiteral(
            "SELECT NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\" FROM TALDA_RH.FUNCIONARIO\n"
            " ORDER BY NOME");
        c.resultado = 2;
        c.dialogo = frame::PesquisaDialogo::Global2;
        const plat::Value v = frame::PesquisaValor(c);
        if (v.isNull())
            return;
        edtFuncionarioOrigem->setText(v.toString());
        // Setting the text from code does not make the control lose focus, so the name is
        // refreshed by calling the exit handler directly.
        edtFuncionarioOrigemExit();
    };
    sbCopiarDados->onClick = [this](QWidget&) { CopiarDados(); };
    l->addWidget(edtFuncionarioOrigem);
    l->addWidget(sbFuncionarioOrigem);
    l->addWidget(lblFuncionarioOrigem, 1);
    l->addWidget(sbCopiarDados);
    // When the host has no layout the panel is still its child, but its position is then not
    // managed here.
    if (pai->layout())
        pai->layout()->addWidget(painel);
}

// ---------------------------------------------------------------- rules

void FolhaFuncionario::AoEntrar() {
    paginas_->setActivePage(tsIdentificacao);
    plat::DataSet& f = tela_.qryFuncionario;
    if (f.active() && vazioFolha(Campo(f, "CODIGO_FPAS")))
        fpasDaEmpresa();
    travaFPAS();
}

// The company's own FPAS, when its payroll parameters name one.
void FolhaFuncionario::fpasDaEmpresa() {
    plat::DataSet& f = tela_.qryFuncionario;
    plat::Query q;
    // The parameters refer to the FPAS by ID_FPAS whereas the employee row keeps CODIGO_FPAS, so
    // the join supplies the code together with its description.
    q.sql().setText(
        QStringLiteral("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM TALDA_RH.PARAMETRO_FOLHA P\n"
                       "  JOIN TALDA_RH.FPAS F ON F.ID_FPAS = P.ID_FPAS\n"
                       " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(tela_.EmpresaDaFolha());
    q.open();
    // Leaving before edit() keeps the row out of edit when the company has nothing to offer.
    if (q.isEmpty())
        return;
    if (!f.editing())
        f.edit();
    Campo(f, "CODIGO_FPAS").setValue(q.field(0).value());
    Campo(f, "DESCRICAO_FPAS").setValue(q.field(1).value());
}

// The FPAS can be changed only when qryParametroFolha is open, has a row, and its first column is
// neither null nor zero; in every other case it is locked. The search button is locked along with
// the field because a search would write the code too.
void FolhaFuncionario::travaFPAS() {
    plat::Query& p = tela_.qryParametroFolha;
    const bool livre =
        p.active() && !p.isEmpty() && !p.field(0).isNull() && p.field(0).asInteger() != 0;
    dbeFPAS->setEnabled(livre);
    frame::SetEditsWritable(dbeFPAS, livre);
    sbFPAS->setEnabled(livre);
}

// Prepares the page just brought to the front. The admission and calculation pages put the row in
// edit as soon as they are shown, even if the user then types nothing; the dependants page needs
// no preparation.
void FolhaFuncionario::AoMostrarPagina() {
    plat::TabSheet* pagina = paginas_->activePage();
    plat::DataSet& f = tela_.qryFuncionario;
    if (pagina == tsIdentificacao) {
        travaFPAS();
    } else if (pagina == tsAdmissao) {
        if (!f.active())
            return;
        if (!f.editing())
            f.edit();
        // Without an admission date there is nothing to count from, so the stored trial-period
        // values are left as they are.
        if (!Campo(f, "DATA_ADMISSAO").isNull())
            AtualizaExperiencia();
        // The contractual salary can be typed only while it is empty or zero. This is decided when
        // the page is shown, so an amount just entered can still be corrected until the page is
        // shown again.
        const bool semSalario = Campo(f, "SALARIO_CONTRATUAL").isNull() ||
                                Campo(f, "SALARIO_CONTRATUAL").asFloat() == 0;
        dbeSalarioContratual->setEnabled(semSalario);
        frame::SetEditsWritable(dbeSalarioContratual, semSalario);
    } else if (pagina == tsCalculo) {
        if (!f.active())
            return;
        if (!f.editing())
            f.edit();
        mostraInsalubridade();
    }
}

// Only shows or hides the percentage: unticking the box does not clear PERCENTUAL_INSALUBRIDADE in
// the row.
void FolhaFuncionario::mostraInsalubridade() {
    plat::DataSet& f = tela_.qryFuncionario;
    // The row is read only when the data set is open and is either in edit or not empty, so there
    // is a current record to read from.
    const bool marcada = f.active() && (f.editing() || !f.isEmpty()) &&
                         Campo(f, "POSSUI_ADICIONAL_INSALUBRIDADE").asInteger() == 1;
    dbePercentualInsalubridade->setVisible(marcada);
}

// Copies the row into a ContratoExperiencia, lets CalculaExperiencia work on it and writes the
// results back. The row must already be in edit; each caller sees to that. With no admission date
// all four dates are cleared, while the days are still written.
void FolhaFuncionario::AtualizaExperiencia() {
    plat::DataSet& f = tela_.qryFuncionario;
    ContratoExperiencia c;
    c.admissao = dataFolha(Campo(f, "DATA_ADMISSAO"));
    // An empty first period counts as 30 days, the same default a new row gets.
    c.diasPrimeiroPeriodo = Campo(f, "DIAS_PRIMEIRO_PERIODO").isNull()
                                ? 30
                                : int(Campo(f, "DIAS_PRIMEIRO_PERIODO").asInteger());
    // An empty extension is left unset on purpose, as that is how CalculaExperiencia tells "not
    // given" from 0. The calculated days are stored afterwards, so the next run finds a value and
    // only limits it.
    if (!vazioFolha(Campo(f, "DIAS_PRORROGACAO")))
        c.diasProrrogacao = int(Campo(f, "DIAS_PRORROGACAO").asInteger());
    CalculaExperiencia(c);
    poeDataFolha(Campo(f, "DATA_INICIO_EXPERIENCIA"), c.inicio);
    poeDataFolha(Campo(f, "DATA_FINAL_EXPERIENCIA"), c.final_);
    Campo(f, "DIAS_PRORROGACAO").setValue(*c.diasProrrogacao);
    poeDataFolha(Campo(f, "DATA_INICIO_PRORROGACAO"), c.inicioProrrogacao);
    poeDataFolha(Campo(f, "DATA_FINAL_PRORROGACAO"), c.finalProrrogacao);
}

// Starts from the stored end of the first period instead of the admission date. The days are
// always passed as given here, so the full remainder is not filled in again when the user asks for
// no extension.
void FolhaFuncionario::AjustaProrrogacao() {
    plat::DataSet& f = tela_.qryFuncionario;
    ContratoExperiencia c;
    c.diasPrimeiroPeriodo = Campo(f, "DIAS_PRIMEIRO_PERIODO").isNull()
                                ? 30
                                : int(Campo(f, "DIAS_PRIMEIRO_PERIODO").asInteger());
    c.final_ = dataFolha(Campo(f, "DATA_FINAL_EXPERIENCIA"));
    c.diasProrrogacao = int(Campo(f, "DIAS_PRORROGACAO").asInteger());
    AjustaProrrogacaoExperiencia(c);
    Campo(f, "DIAS_PRORROGACAO").setValue(*c.diasProrrogacao);
    poeDataFolha(Campo(f, "DATA_INICIO_PRORROGACAO"), c.inicioProrrogacao);
    poeDataFolha(Campo(f, "DATA_FINAL_PRORROGACAO"), c.finalProrrogacao);
}

void FolhaFuncionario::dbeDataAdmissaoExit() {
    if (!tela_.qryFuncionario.editing())
        return;
    // The trial period is brought up to date before the screen's own handling of the date.
    AtualizaExperiencia();
    tela_.ExameDaAdmissao();
}

// ---------------------------------------------------------------- dependants

void FolhaFuncionario::AbreDependentes(const plat::Value& codigoFuncionario) {
    qryFuncDependente.close();
    qryFuncDependente.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigoFuncionario);
    qryFuncDependente.open();
}

// Reloads the list and places it on the given dependant, or on the last one when the id is null or
// no longer found.
void FolhaFuncionario::AtualizaGridDependente(const plat::Value& idDependente) {
    AbreDependentes(tela_.CodigoFuncionario());
    if (idDependente.isNull() ||
        !qryFuncDependente.locate(QStringLiteral("ID_DEPENDENTE"), {idDependente})) {
        // fetchedCount covers only rows already read, so all are fetched before the last is
        // sought. With 5 dependants the bookmark taken is number 4, counted from 0. An empty list
        // has no last row, hence the test.
        qryFuncDependente.fetchAll();
        if (!qryFuncDependente.isEmpty())
            qryFuncDependente.gotoBookmark(
                qryFuncDependente.bookmarkAt(qryFuncDependente.fetchedCount() - 1));
    }
}

void FolhaFuncionario::AdicionaDependente() {
    TF_Entidade2_Funcionario_Dependente::Adiciona(&tela_, tela_);
}

// The grid's double click can arrive with no dependant listed, so the method checks for a current
// row before reading its id.
void FolhaFuncionario::ModificaDependente() {
    if (!qryFuncDependente.active() || qryFuncDependente.isEmpty())
        return;
    TF_Entidade2_Funcionario_Dependente::Modifica(
        &tela_, tela_, Campo(qryFuncDependente, "ID_DEPENDENTE").value());
}

// Asks first, naming the dependant, and deletes nothing unless the answer is Yes. The statement
// runs immediately and this method commits nothing itself.
void FolhaFuncionario::ExcluiDependente() {
    if (!qryFuncDependente.active() || qryFuncDependente.isEmpty())
        return;
    const QString nome = Campo(qryFuncDependente, "NOME").asString().trimmed();
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha (%1)?").arg(nome),
                         QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query d;
    d.sql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.DEPENDENTE\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
                       "   AND ID_DEPENDENTE = CAST(:ID_DEPENDENTE AS numeric)"));
    // Both parts of the key come from the listed row, so the deletion hits the dependant that was
    // named in the question.
    d.paramByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setValue(Campo(qryFuncDependente, "CODIGO_FUNCIONARIO").value());
    d.paramByName(QStringLiteral("ID_DEPENDENTE"))
        .setValue(Campo(qryFuncDependente, "ID_DEPENDENTE").value());
    d.execSql();
    AbreDependentes(tela_.CodigoFuncionario());
}

// ---------------------------------------------------------------- copy

void FolhaFuncionario::edtFuncionarioOrigemExit() {
    const QString codigo = edtFuncionarioOrigem->text().trimmed();
    lblFuncionarioOrigem->setText(codigo.isEmpty()
                                      ? QString()
                                      : frame::LookupValue(QStringLiteral("TALDA_RH.FUNCIONARIO"),
                                                           QStringLiteral("NOME"),
                                                           QStringLiteral("CODIGO_FUNCIONARIO"), {},
                                                           plat::Value(codigo.toLongLong()))
                                            .toString());
}

// Copies in the database, through a stored procedure, from the typed employee to the one on
// screen. The row held in memory does not see that change by itself.
void FolhaFuncionario::CopiarDados() {
    const QString origem = edtFuncionarioOrigem->text().trimmed();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "CALL PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(CAST(:P_FUNCIONARIO_ORIGEM AS numeric),\n"
        "                                              CAST(:P_FUNCIONARIO_DESTINO AS numeric))"));
    // An empty box is passed as null rather than 0, which would read as an employee code.
    q.paramByName(QStringLiteral("P_FUNCIONARIO_ORIGEM"))
        .setValue(origem.isEmpty() ? plat::Value() : plat::Value(origem.toLongLong()));
    q.paramByName(QStringLiteral("P_FUNCIONARIO_DESTINO")).setValue(tela_.CodigoFuncionario());
    q.execSql();
    // The commit is requested only when a transaction is open, and it comes before the employee is
    // reopened so that the screen then loads the confirmed data.
    if (frame::db().inTransaction())
        EntidadeAberta().ConfirmaTransacaoEntidade();
    tela_.ReabreFuncionario();
}

}  // namespace roles
