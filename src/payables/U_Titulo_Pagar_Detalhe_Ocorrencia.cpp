/*
 * Edits one occurrence of a payable title directly in the detail's Q_HistoricoOcorrencia, so the
 * detail's row events complete and check what is entered here. Leaving the kind's field or picking
 * a kind in the search ends in OcorrenciaExit, which looks the kind up, refuses one the user may
 * not use and sets up the complement. The complement edit is not data-bound; its change handler
 * carries the text into the row. Saving goes through the base class, with commits held during a
 * goods return. A second small form shows a remark read only.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// Grey for an edit that takes no typing, white for one that does.
void ligaComplemento(plat::MaskEdit* e, bool ligado) {
    e->setEnabled(ligado);
    e->setColor(ligado ? QColor(Qt::white) : e->palette().color(QPalette::Button));
}

}  // namespace

// The detail is both owner and data provider. Its DS_HistoricoOcorrencia has to exist before this
// constructor runs, because criaControles binds the fields to it.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(
    TF_Titulo_Pagar_Detalhe* detalhe)
    : forms::TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setCaption(QStringLiteral("Detalhes Ocorrências"));
    criaControles();
    resize(560, 330);
}

plat::DataSet& TF_Titulo_Pagar_Detalhe_Ocorrencia::linha() const {
    return *detalhe_->Q_HistoricoOcorrencia;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::criaControles() {
    plat::DataSource* ds = detalhe_->DS_HistoricoOcorrencia.get();
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    auto rotulo = [&](const char* nome, const char* texto, int l) {
        g->addWidget(new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), painel),
                     l, 0);
    };
    rotulo("Label1", "Data", 0);
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), painel);
    DBDateEdit1->setDataField(ds, QStringLiteral("DATA"));
    g->addWidget(DBDateEdit1, 0, 1);
    rotulo("Label2", "Ocorrência", 1);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    DBEdit1->setDataField(ds, QStringLiteral("ID_OCORRENCIA_PAGAR"));
    g->addWidget(DBEdit1, 1, 1);
    SpeedButton1 = new plat::SpeedButton(QStringLiteral("SpeedButton1"), QString(), painel);
    g->addWidget(SpeedButton1, 1, 2);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), painel);
    DBText1->setDataField(ds, QStringLiteral("DESCRICAO_OCORRENCIA"));
    g->addWidget(DBText1, 1, 3);
    rotulo("Label3", "Complemento", 2);
    edtComplemento = new plat::MaskEdit(QStringLiteral("edtComplemento"), painel);
    g->addWidget(edtComplemento, 2, 1, 1, 3);
    rotulo("Label4", "Observação", 3);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    bodyLayout()->addWidget(painel, 1);
    FirstTabField = DBDateEdit1;

    DBEdit1->onExit = [this](QWidget&) { OcorrenciaExit(); };
    DBEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpeedButton1->isEnabled()) {
            key = 0;
            PesquisaOcorrencia();
        }
    };
    SpeedButton1->onClick = [this](QWidget&) { PesquisaOcorrencia(); };
    // Copies the unbound edit's text into the row. A row that is closed or only being browsed is
    // left alone, since a field can be written only in edit or insert state.
    edtComplemento->onChange = [this](QWidget&) {
        plat::DataSet& o = linha();
        if (!o.active() || !o.editing())
            return;
        o.fieldByName(QStringLiteral("COMPLEMENTO")).setAsString(edtComplemento->text());
    };
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::PesquisaOcorrencia() {
    const plat::Value v = frame::PesquisaClassica(
        QStringLiteral("SELECT /*PRG #4044*/ O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR "
                       "\"Código\" FROM TALDA_FIN.OCORRENCIA_PAGAR O "
                       "WHERE UPPER(O.DESCRICAO) LIKE :WordSearch "
                       "AND PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1 "
                       "ORDER BY O.DESCRICAO"),
        2);
    if (v.isNull())
        return;
    plat::DataSet& o = linha();
    if (!o.editing())
        o.edit();
    o.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(v);
    // Setting the field from code does not leave DBEdit1, so its exit step is run by hand to check
    // the kind and prepare the complement.
    OcorrenciaExit();
}

// Brings the complement and the description in line with the kind in the row. A null or unknown
// code yields no tipo: the complement then stays as it was and the description is cleared.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::OcorrenciaExit() {
    plat::DataSet& o = linha();
    if (!o.active())
        return;
    const auto tipo =
        detalhe_->TipoOcorrencia(o.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
    if (!o.editing())
        o.edit();
    plat::Field& complemento = o.fieldByName(QStringLiteral("COMPLEMENTO"));
    if (tipo) {
        // A refusal returns to the kind's field and aborts, so the caller's remaining steps do not
        // run. The user has already seen the message, hence the silent exception.
        if (tipo->permissao == 0) {
            detalhe_->MensagemPermissaoOcorrencia(tipo->descricao);
            FocaOcorrencia();
            throw plat::SilentAbort();
        }
        if (tipo->temComplemento == 1) {
            ligaComplemento(edtComplemento, true);
            if (tipo->tipoComplemento == QLatin1String("D")) {
                edtComplemento->setEditMask(QStringLiteral("!99/99/0000;0;"));
            } else if (tipo->tipoComplemento == QLatin1String("C")) {
                edtComplemento->setEditMask(QString());
                // Kinds marked U or R start from the number the title has now: with NUMERO_TITULO
                // 1234, a U kind puts 1234 in the edit, ready to be changed. Only the edit is set
                // here, so COMPLEMENTO depends on the onChange handler for the text.
                plat::Field* numero = nullptr;
                if (tipo->campoModificacao == QLatin1String("U"))
                    numero = &detalhe_->lista()->Q_TituloPagar->fieldByName(
                        QStringLiteral("NUMERO_TITULO"));
                else if (tipo->campoModificacao == QLatin1String("R"))
                    numero = &detalhe_->lista()->Q_TituloPagar->fieldByName(
                        QStringLiteral("NUMERO_TITULO_BANCO"));
                if (numero) {
                    edtComplemento->setText(numero->asString());
                } else if (tipo->campoModificacao == QLatin1String("G")) {
                    edtComplemento->setText(QStringLiteral("."));
                    ligaComplemento(edtComplemento, false);
                } else {
                    edtComplemento->clear();
                }
            } else if (tipo->tipoComplemento == QLatin1String("V")) {
                complemento.setAsString(QStringLiteral("."));
                ligaComplemento(edtComplemento, false);
            }
        } else {
            // The detail's BeforePost refuses an empty COMPLEMENTO, so a kind that asks for none
            // stores a dot to get through.
            complemento.setAsString(QStringLiteral("."));
            ligaComplemento(edtComplemento, false);
        }
    }
    // Filled for display only: the description comes from a join and is in neither the insert nor
    // the update statement.
    plat::Field& descricao = o.fieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"));
    if (tipo)
        descricao.setAsString(tipo->descricao);
    else
        descricao.clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FocaOcorrencia() {
    if (isVisible() && DBEdit1->isEnabled())
        DBEdit1->setFocus();
}

// The detail keeps one instance and shows it again, so the mask and text of the previous
// occurrence are cleared here. A row in edit or insert takes the server's current day as its date;
// the empty QTime makes it midnight. With the date disabled, the kind replaces it as the first
// field.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow() {
    plat::DataSet& o = linha();
    MainTable = &o;
    if (o.active() && o.editing())
        o.fieldByName(QStringLiteral("DATA"))
            .setValue(plat::Value(QDateTime(frame::ServerNow().date(), QTime())));
    DBDateEdit1->setEnabled(false);
    edtComplemento->setEditMask(QString());
    edtComplemento->clear();
    FirstTabField = DBEdit1;
    forms::TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick() {
    FocaOcorrencia();
    forms::TF_DetailGrid2::B_NovoClick();
}

// Inside a goods return the row goes into the return's transaction, which
// its wizard commits or rolls back as a whole.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::Grava() {
    if (!detalhe_->Devolucao()) {
        forms::TF_DetailGrid2::Grava();
        return;
    }
    // The hold must be lifted on both ways out, or the next ordinary save would find its commit
    // still held.
    forms::TF_DetailGrid2::holdCommits(true);
    try {
        forms::TF_DetailGrid2::Grava();
    } catch (...) {
        forms::TF_DetailGrid2::holdCommits(false);
        throw;
    }
    forms::TF_DetailGrid2::holdCommits(false);
}

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* owner)
    : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setCaption(QStringLiteral("Observação"));
    Memo1 = new plat::Memo(QStringLiteral("Memo1"), body());
    Memo1->setReadOnly(true);
    bodyLayout()->addWidget(Memo1, 1);
    resize(480, 260);
}

}  // namespace payables
