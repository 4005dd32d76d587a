/*
 * Lists logged field changes from TALDA.PARAMETRO_LOG in a read-only grid, filtered by a period
 * and, if wanted, by one table. The constructor builds the filter row and the grid and gives
 * MainTable its SQL once; a search then just sets the three parameters and reopens the query.
 * Searches go through b_executaClick, which checks the dates before it touches the dataset. One
 * list of table names feeds both the combo box and the SQL, so the two cannot drift apart.
 */
#include "registry/U_Historico_Entidade.h"

#include <QGridLayout>
#include <QLabel>

#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace registry {

// The constructor does not set this pointer; it is left to whoever creates the window.
TF_Historico_Entidade* F_Historico_Entidade = nullptr;

namespace {

// The tables whose changes the window lists, in the order the box offers them.
const QStringList kTabelas = {QStringLiteral("TALDA_PEC.PECUARISTA"),
                              QStringLiteral("TALDA_PEC.ASSESSOR_PECUARIO"),
                              QStringLiteral("TALDA_FIN.REPRESENTANTE"),
                              QStringLiteral("TALDA_COOP.COOPERADO"),
                              QStringLiteral("TALDA_VEN.TRANSPORTADORA"),
                              QStringLiteral("TALDA_VEN.ENTIDADE"),
                              QStringLiteral("TALDA_RH.FUNCIONARIO"),
                              QStringLiteral("TALDA_FIN.CLIENTE"),
                              QStringLiteral("TALDA_MAT.FORNECEDOR"),
                              QStringLiteral("TALDA_VEN.TRANSPORTADORA_SEGURO"),
                              QStringLiteral("TALDA_FIN.INSTRUCAO_CLIENTE"),
                              QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA_CLIENTE"),
                              QStringLiteral("TALDA_VEN.LINHA_CLIENTE"),
                              QStringLiteral("TALDA_FIN.CLIENTE_ETIQUETA"),
                              QStringLiteral("TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE"),
                              QStringLiteral("TALDA_FIN.CLIENTE_TABELA_PRECO"),
                              QStringLiteral("TALDA_VEN.CNAE_CLIENTE")};

// The same text is written out in the SQL of sqlHistorico, where it switches the table filter off.
// Changing it here alone would make this choice search for a table of that name and find nothing.
const QString kTodas = QStringLiteral("<<TODAS>>");

// Builds the query text, with each table name quoted and joined by commas in place of %1. The
// names can be put in directly because they are constants; what the user chooses goes in as
// parameters.
QString sqlHistorico() {
    QStringList nomes;
    for (const QString& t : kTabelas)
        nomes << QLatin1Char('\'') + t + QLatin1Char('\'');
    // TRUNC drops the time of the change, so the final day counts in full: a change on 10 May at
    // 17:45 becomes 10 May 00:00 and still matches a period ending on 10 May. Rows come newest
    // first, and the log's id settles equal times.
    return QStringLiteral(
               "SELECT /*PRG# 8419*/ L.DATA_ALTERACAO, L.USUARIO, L.NOME_TABELA, L.CHAVE_TABELA,\n"
               "       E.CODIGO_ENTIDADE, L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL\n"
               "  FROM TALDA.PARAMETRO_LOG L\n"
               "  JOIN TALDA_FIN.CLIENTE C ON L.CHAVE_TABELA = CAST(C.CODIGO_CLIENTE AS varchar)\n"
               "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
               " WHERE L.NOME_TABELA IN (%1)\n"
               "   AND TRUNC(L.DATA_ALTERACAO) BETWEEN CAST(:DATA_ALTERACAO_INICIAL AS timestamp)\n"
               "                                   AND CAST(:DATA_ALTERACAO_FINAL AS timestamp)\n"
               "   AND (:NOME_TABELA = '<<TODAS>>' OR L.NOME_TABELA = :NOME_TABELA)\n"
               " ORDER BY L.DATA_ALTERACAO DESC, L.ID_PARAMETRO_LOG DESC")
        .arg(nomes.join(QStringLiteral(", ")));
}

}  // namespace

TF_Historico_Entidade::TF_Historico_Entidade(QWidget* owner) : forms::TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_Historico_Entidade"));
    setCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    // Nothing here is changed: the record buttons and their items go.
    for (plat::SpeedButton* b : {B_Novo, B_Altera, B_Exclui})
        b->setVisible(false);
    for (plat::MenuItem* m : {Novo1, Altera1, Exclui1})
        m->setVisible(false);
    // Hiding the buttons and menu items removes just the visible ways in; these flags are set as
    // well so the base form knows that records are not to be added, changed or deleted.
    NO_Insert = NO_Update = NO_Delete = true;

    auto* filtro = new QWidget(body());
    auto* grade = new QGridLayout(filtro);
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial"), filtro), 0, 0);
    dtAlteracaoInicial = new plat::DateEdit(QStringLiteral("dtAlteracaoInicial"), filtro);
    grade->addWidget(dtAlteracaoInicial, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Data Final"), filtro), 0, 1);
    dtAlteracaoFinal = new plat::DateEdit(QStringLiteral("dtAlteracaoFinal"), filtro);
    grade->addWidget(dtAlteracaoFinal, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tabela"), filtro), 0, 2);
    cboTabela = new plat::ComboBox(QStringLiteral("cboTabela"), filtro);
    cboTabela->setDropDownList(true);
    // The entry for all tables is put first, which the setItemIndex(0) further down relies on.
    cboTabela->setItems(QStringList{kTodas} + kTabelas);
    grade->addWidget(cboTabela, 1, 2);
    b_executa = new plat::SpeedButton(QStringLiteral("b_executa"), QStringLiteral("..."), filtro);
    b_executa->setHint(QStringLiteral("Pesquisar"));
    grade->addWidget(b_executa, 1, 3);
    // The empty fifth column takes up the spare width and keeps the filter fields together on the
    // left.
    grade->setColumnStretch(4, 1);
    bodyLayout()->addWidget(filtro);

    // Sets the text without opening the query, since its parameters have no values until a search.
    MainTable.sql().setText(sqlHistorico());
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data"), 120),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90),
         plat::GridColumn(QStringLiteral("NOME_TABELA"), QStringLiteral("Tabela"), 200),
         plat::GridColumn(QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Código Entidade"), 90),
         plat::GridColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 150),
         plat::GridColumn(QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("Valor Anterior"), 150),
         plat::GridColumn(QStringLiteral("VALOR_ATUAL"), QStringLiteral("Valor Novo"), 150)});
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;
    // The stretch of 1 gives the grid the height the filter row leaves over.
    bodyLayout()->addWidget(DBGrid1, 1);

    // Both ends start at the server's current date, so a first search with nothing altered covers
    // today in all tables.
    const QDate hoje = frame::ServerNow().date();
    dtAlteracaoInicial->setDate(hoje);
    dtAlteracaoFinal->setDate(hoje);
    cboTabela->setItemIndex(0);

    b_executa->onClick = [this](QWidget&) { b_executaClick(); };
    // Leaving the final date searches at once, without the button. A blank or reversed period
    // therefore brings up its message at this point too.
    dtAlteracaoFinal->onExit = [this](QWidget&) { b_executaClick(); };
    B_Sair->onClick = [this](QWidget&) {
        b_executaClick();
        closeForm();
    };
    resize(900, 480);
}

// The base class's FormShow is not called from here, so its work on showing a form does not take
// place for this window.
void TF_Historico_Entidade::FormShow() {
    dtAlteracaoInicial->setFocus();
}

void TF_Historico_Entidade::b_executaClick() {
    // Both checks return before the dataset is closed, so a refused search leaves the former list
    // on screen.
    if (dtAlteracaoInicial->isBlank() || dtAlteracaoFinal->isBlank()) {
        plat::messageDlg(QStringLiteral("Informe uma data inicial e final."),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    const QDate inicio = dtAlteracaoInicial->date();
    const QDate fim = dtAlteracaoFinal->date();
    // Equal dates pass, as a period of one day is valid.
    if (fim < inicio) {
        plat::messageDlg(QStringLiteral("A data inicial não pode ser maior que a data final."),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    // The query has to be closed and opened again for the new parameter values to take effect.
    MainTable.close();
    // Passes the day as a timestamp at midnight, the form TRUNC gives the logged date, so the
    // bounds compare day by day. A time of day in the initial bound would shut out that whole
    // first day.
    auto data = [this](const char* nome, const QDate& d) {
        plat::Param& p = MainTable.paramByName(QString::fromLatin1(nome));
        p.setDataType(plat::FieldType::DateTime);
        p.setValue(plat::Value(QDateTime(d, QTime(0, 0))));
    };
    data("DATA_ALTERACAO_INICIAL", inicio);
    data("DATA_ALTERACAO_FINAL", fim);
    plat::Param& tabela = MainTable.paramByName(QStringLiteral("NOME_TABELA"));
    tabela.setDataType(plat::FieldType::String);
    // The name occurs twice in the SQL but is set once here. The combo's text is passed unchanged:
    // it is either a full table name such as TALDA_FIN.CLIENTE or the entry for all tables.
    tabela.setValue(plat::Value(cboTabela->text()));
    MainTable.open();
}

}  // namespace registry
