/*
 * Edits one attachment row of the title detail. The form holds no data of its own: its fields are
 * bound to the detail's DS_TituloPagarAnexos, and FormShow makes the detail's Q_TituloPagarAnexos
 * the main table before the base class starts. Choosing a file, by button or F3, writes its bare
 * name to the row and keeps the full path in arquivoAnexado. Saving goes through the base class,
 * with commits held while the detail is in a goods return.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QFileInfo>
#include <QGridLayout>

#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Dialogs.h"

namespace payables {

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe)
    : forms::TF_DetailGrid5(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    plat::DataSource* ds = detalhe_->DS_TituloPagarAnexos.get();
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Arquivo"), painel), 0,
                 0);
    edtArquivo = new plat::DBEdit(QStringLiteral("edtArquivo"), painel);
    edtArquivo->setDataField(ds, QStringLiteral("NOME_ARQUIVO"));
    edtArquivo->setReadOnly(true);
    g->addWidget(edtArquivo, 0, 1);
    btnArquivo = new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("..."), painel);
    g->addWidget(btnArquivo, 0, 2);
    g->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Descrição"), painel), 1,
                 0);
    mmDescricao = new plat::DBMemo(QStringLiteral("mmDescricao"), painel);
    mmDescricao->setDataField(ds, QStringLiteral("DESCRICAO"));
    g->addWidget(mmDescricao, 1, 1, 1, 2);
    bodyLayout()->addWidget(painel, 1);
    btnArquivo->onClick = [this](QWidget&) { EscolheArquivo(); };
    edtArquivo->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            EscolheArquivo();
        }
    };
    resize(520, 260);
}

void TF_Titulo_Pagar_Detalhe_Anexos::EscolheArquivo() {
    plat::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("*.*|*.*");
    if (!plat::Dialogs::current().openFile(opcoes))
        return;
    arquivoAnexado = opcoes.fileName;
    plat::DataSet& a = *detalhe_->Q_TituloPagarAnexos;
    // The row must be in edit mode before a field is written; an edit already under way is kept.
    if (!a.editing())
        a.edit();
    // Only the name goes into the row: "C:/docs/nota.pdf" is stored as "nota.pdf".
    a.fieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(QFileInfo(arquivoAnexado).fileName());
    if (isVisible() && mmDescricao->isEnabled())
        mmDescricao->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::FocaArquivo() {
    if (isVisible() && edtArquivo->isEnabled())
        edtArquivo->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow() {
    MainTable = detalhe_->Q_TituloPagarAnexos.get();
    // A path left from an earlier showing would pass for a file chosen in this one.
    arquivoAnexado.clear();
    FocaArquivo();
    FirstTabField = edtArquivo;
    forms::TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick() {
    FocaArquivo();
    forms::TF_DetailGrid5::B_NovoClick();
}

// Inside a goods return the row goes into the return's transaction, which
// its wizard commits or rolls back as a whole.
void TF_Titulo_Pagar_Detalhe_Anexos::Grava() {
    if (!detalhe_->Devolucao()) {
        forms::TF_DetailGrid5::Grava();
        return;
    }
    forms::TF_DetailGrid2::holdCommits(true);
    try {
        forms::TF_DetailGrid5::Grava();
    } catch (...) {
        // The hold covers this one save. It is released on failure too, before the rethrow, or
        // later saves would stay held.
        forms::TF_DetailGrid2::holdCommits(false);
        throw;
    }
    forms::TF_DetailGrid2::holdCommits(false);
}

}  // namespace payables
