/*
 * Maintains the local postcode table with a list, an editor and a printed report that work over
 * one query. The list owns the query and the statements that write its changes back, and hands the
 * query to the editor for each insert, change or deletion. The editor's controls are bound to the
 * list's data source, and the city is entered by code, with its name looked up for display. The
 * report prints the rows of the same query. The editor has to exist before the list's buttons are
 * used, which FormCreate sees to.
 */
#include "registry/U_CepCadastro.h"

#include <QGridLayout>

#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_Preview.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

const QString kCidades = QStringLiteral(
    "select id_cidade \"Código\", descricao \"Descrição\", uf \"UF\" from talda_fin.cidade");

}  // namespace

// ---------------------------------------------------------------- TDBCepEdit

TDBCepEdit::TDBCepEdit(const QString& name, QWidget* parent) : plat::DBEdit(name, parent) {
    // Each 9 demands a digit, the dash is a fixed part of the mask and the underscore shows the
    // places still open.
    setInputMask(QStringLiteral("99999-999;_"));
}

// Turns the masked text into the field's value in three cases. An untouched edit reads "-", since
// the mask's dash remains, and stores NULL. A partial "01310-" raises the error before the field
// is written. A full "01310-100" is stored with its dash, the form the look-up window also saves.
void TDBCepEdit::store(plat::Field& f) {
    const QString typed = text();
    if (typed.isEmpty() || typed == QLatin1String("-")) {
        f.clear();
        return;
    }
    if (!hasAcceptableInput())
        throw plat::Error(QStringLiteral("CEP incompleto: informe os oito dígitos."));
    f.setAsString(typed);
}

// ---------------------------------------------------------------- the editor

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(plat::DataSource* source, QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_CepCadastroDetalhe"));
    setCaption(QStringLiteral("Detalhes Cep"));
    auto* fields = new QWidget(body());
    auto* grid = new QGridLayout(fields);
    Label1 = new plat::Label(QStringLiteral("Label1"), QStringLiteral("Cep"), fields);
    DBEdit1 = new TDBCepEdit(QStringLiteral("DBEdit1"), fields);
    DBEdit1->setDataField(source, QStringLiteral("CEP"));
    Label2 = new plat::Label(QStringLiteral("Label2"), QStringLiteral("Logradouro"), fields);
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), fields);
    DBEdit2->setDataField(source, QStringLiteral("LOGRADOURO"));
    DBEdit2->setMaxLength(100);
    Label3 = new plat::Label(QStringLiteral("Label3"), QStringLiteral("Cidade"), fields);
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), fields);
    DBEdit3->setDataField(source, QStringLiteral("CODIGO_CIDADE"));
    B_Cidade = new plat::SpeedButton(QStringLiteral("B_Cidade"), QStringLiteral("..."), fields);
    B_Cidade->setHint(QStringLiteral("Pesquisa a cidade (F3)"));
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), fields);
    // Shows the city's name from the joined column, which DBEdit3Exit keeps in step with the code
    // typed beside it.
    DBText1->setDataField(source, QStringLiteral("CIDADE"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBEdit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DBEdit2, 1, 1, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(DBEdit3, 2, 1);
    grid->addWidget(B_Cidade, 2, 2);
    grid->addWidget(DBText1, 2, 3);
    grid->setColumnStretch(3, 1);
    bodyLayout()->addWidget(fields);
    bodyLayout()->addStretch();
    FirstTabField = DBEdit1;
    resize(480, 200);

    B_Cidade->onClick = [this](QWidget&) { PesquisaCidade(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    DBEdit3->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            // Clearing the key marks it as handled, so F3 goes no further. With a modifier pressed
            // the key is left for others.
            key = 0;
            PesquisaCidade();
        }
    };
}

void TF_CepCadastroDetalhe::PesquisaCidade() {
    // The value picked is written to CODIGO_CIDADE, so it has to be the city's id and not its
    // name. A NULL means nothing was chosen and leaves the record untouched.
    const plat::Value chosen =
        forms::F_PesquisaGlobal2->Open(kCidades, 1, 2, 1, forms::pgWordSearch);
    if (chosen.isNull() || !MainTable)
        return;
    // The record must be in edit state before a field is set, and DBEdit3Exit does nothing without
    // it. One already being inserted or edited carries on as it is.
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("CODIGO_CIDADE")).setValue(chosen);
    // Setting the field from code does not make the edit lose focus, so the name is refreshed by
    // hand.
    DBEdit3Exit();
}

// Looks the name up again from the code. Outside an edit it returns at once, so tabbing through
// the control does not alter a record that is just being viewed.
void TF_CepCadastroDetalhe::DBEdit3Exit() {
    if (!MainTable || !MainTable->editing())
        return;
    const plat::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_CIDADE"));
    // Stays empty when the code is NULL or no city has it, so the old city's name does not linger
    // beside a new code.
    QString nome;
    if (!codigo.isNull()) {
        plat::Query cidade(QStringLiteral("Data_Base"));
        cidade.sql().setText(
            QStringLiteral("SELECT DESCRICAO FROM TALDA_FIN.CIDADE WHERE ID_CIDADE = :ID_CIDADE"));
        cidade.paramByName(QStringLiteral("ID_CIDADE")).setValue(codigo.value());
        cidade.open();
        if (!cidade.isEmpty())
            nome = cidade.fieldByName(QStringLiteral("DESCRICAO")).asString();
    }
    // CIDADE is no column of the postcode table and the list's update statements leave it out;
    // this write only serves the display until the query is read again.
    MainTable->fieldByName(QStringLiteral("CIDADE")).setAsString(nome);
}

// ---------------------------------------------------------------- the report

TF_Relatorio_Cep::TF_Relatorio_Cep(plat::DataSet* cep) {
    using namespace plat::report;
    title = QStringLiteral("Cep");
    QRLabel1->caption = QStringLiteral("Cep");
    // The report borrows the caller's dataset, which must outlive it.
    dataSet = cep;
    ColumnHeaderBand1 = &addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    Label& cepTitle = ColumnHeaderBand1->addLabel(QStringLiteral("QRLabel2"), QRectF(0, 2, 90, 16),
                                                  QStringLiteral("Cep"));
    Label& cidadeTitle = ColumnHeaderBand1->addLabel(
        QStringLiteral("QRLabel3"), QRectF(100, 2, 400, 16), QStringLiteral("Cidade"));
    cepTitle.font.setBold(true);
    cidadeTitle.font.setBold(true);
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 18);
    // The left edges 0 and 100 and the widths repeat those of the header labels; they have to
    // change together or the columns no longer line up.
    DetailBand1->addDataText(QStringLiteral("QRDBText1"), QRectF(0, 1, 90, 16), cep,
                             QStringLiteral("CEP"));
    DetailBand1->addDataText(QStringLiteral("QRDBText2"), QRectF(100, 1, 400, 16), cep,
                             QStringLiteral("CIDADE"));
}

// ---------------------------------------------------------------- the list

TF_CepCadastro::TF_CepCadastro(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_CepCadastro"));
    setCaption(QStringLiteral("Cep"));
    Q_Cep.setName(QStringLiteral("Q_Cep"));
    // The join sits in a subselect so that the outer level sees CEP and CIDADE as plain column
    // names, without the table aliases. The left join keeps postcodes whose city code is empty or
    // unknown in the list.
    Q_Cep.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(
            "SELECT CEP.CEP, CEP.LOGRADOURO, CEP.CODIGO_CIDADE, CIDADE.DESCRICAO CIDADE"),
        QStringLiteral("  FROM TALDA_FIN.CEP CEP"),
        QStringLiteral(
            "  LEFT JOIN TALDA_FIN.CIDADE CIDADE ON CIDADE.ID_CIDADE = CEP.CODIGO_CIDADE"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY CEP"),
    });
    // Only columns of the postcode table are written. BAIRRO is not among them here or in the
    // update, so the one saved by the look-up window survives an edit.
    Upd_Cep.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE)\n"
                       "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE)"));
    // The postcode is the key and can itself be edited, so the row is found by its value before
    // the change: turning "01310-100" into "01310-200" searches for the former and stores the
    // latter.
    Upd_Cep.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CEP SET CEP = :CEP, LOGRADOURO = :LOGRADOURO,\n"
                       "       CODIGO_CIDADE = :CODIGO_CIDADE\n WHERE CEP = :OLD_CEP"));
    Upd_Cep.deleteSql().setText(QStringLiteral("DELETE FROM TALDA_FIN.CEP WHERE CEP = :OLD_CEP"));
    Q_Cep.setUpdateObject(&Upd_Cep);

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns({{QStringLiteral("CEP"), QStringLiteral("Cep"), 80},
                         {QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), 300},
                         {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 200}});
    montaGradeLista(DBGrid1, &DS_Cep);
    Grid = DBGrid1;
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    resize(640, 420);
}

void TF_CepCadastro::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Q_Cep;
    // The editor receives the list's data source, so its controls follow the record the list
    // stands on, and the list as owner, which ties its lifetime to this window.
    F_CepCadastroDetalhe = plat::Form::create<TF_CepCadastroDetalhe>(&DS_Cep, this);
}

void TF_CepCadastro::FormShow() {
    TF_EntryGrid2::FormShow();
    // Done after the inherited step, so that step cannot undo it.
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
    // Closing first makes the open run the statement again, so each showing lists the current
    // rows.
    Q_Cep.close();
    Q_Cep.open();
}

void TF_CepCadastro::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    // The editor is owned by the list: its release went first.
    F_CepCadastroDetalhe = nullptr;
}

void TF_CepCadastro::B_NovoClick() {
    F_CepCadastroDetalhe->NovoRegistro(Q_Cep);
}

void TF_CepCadastro::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    // The editor works on the list's own query, not a copy, after the inherited step has run.
    F_CepCadastroDetalhe->AlteraRegistro(Q_Cep);
}

void TF_CepCadastro::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    F_CepCadastroDetalhe->ExcluiRegistro(Q_Cep);
}

void TF_CepCadastro::B_PrintClick() {
    TF_EntryGrid2::B_PrintClick();
    // The report lives on the stack, so it is gone once Mostra returns; it prints from the list's
    // query as it stands.
    TF_Relatorio_Cep relatorio(&Q_Cep);
    forms::TF_Preview::Mostra(relatorio);
}

}  // namespace registry
