/*
 * Builds and runs the editor for one returns reason, working directly on the row where the calling
 * list's dataset stands. The constructor ties each field control to the data source it is given
 * and prepares the sector lookup, whose query runs at show time. Showing decides whether the
 * weight-loss box may be changed; closing settles the row, releases the lookup and has the list
 * read again.
 */
#include "returns/U_MotivoDevolucaoDetalhe.h"

#include <QFont>
#include <QGridLayout>

#include "db/Field.h"
#include "returns/U_MotivoDevolucao.h"
#include "ui/Containers.h"

namespace returns {

// The source passed in must already have a dataset, because the initialiser dereferences it to
// bind lista_ for the editor's whole life. An owner that is not the reasons list leaves dono_
// null, which FormClose allows for.
TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(QWidget* owner, plat::DataSource* lista)
    : TF_DetailGrid2(owner),
      lista_(*lista->dataSet()),
      dono_(dynamic_cast<TF_MotivoDevolucao*>(owner)) {
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setCaption(QStringLiteral("Motivo Devolução Detalhe"));
    qrySetorOcorrenciaDevolucao.setName(QStringLiteral("qrySetorOcorrenciaDevolucao"));
    qrySetorOcorrenciaDevolucao.sql().setText(
        QStringLiteral("SELECT id_setor_ocorrencia_devolucao, descricao\n"
                       "  FROM talda_ven.setor_ocorrencia_devolucao\n"
                       " ORDER BY descricao"));
    auto* grade = new QGridLayout;
    // Rows count from 0 but label names from 1, so row 0 gets "Label1".
    auto rotulo = [&](int linha, const char* texto) {
        grade->addWidget(new plat::Label(QStringLiteral("Label%1").arg(linha + 1),
                                         QString::fromUtf8(texto), body()),
                         linha, 0);
    };
    DBTextCodigo = new plat::DBText(QStringLiteral("DBTextCodigo"), body());
    DBTextCodigo->setDataField(lista, QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    QFont negrito = DBTextCodigo->font();
    negrito.setBold(true);
    DBTextCodigo->setFont(negrito);
    DBTextCodigo->setStyleSheet(QStringLiteral("color: navy;"));
    rotulo(0, "Código");
    grade->addWidget(DBTextCodigo, 0, 1);
    DBEditDescricao = new plat::DBEdit(QStringLiteral("DBEditDescricao"), body());
    DBEditDescricao->setDataField(lista, QStringLiteral("DESCRICAO"));
    rotulo(1, "Descrição");
    grade->addWidget(DBEditDescricao, 1, 1);
    DBLookupSetor = new plat::DBLookupCombo(QStringLiteral("DBLookupSetor"), body());
    DBLookupSetor->setListSource(&dsSetorOcorrenciaDevolucao,
                                 QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"),
                                 QStringLiteral("DESCRICAO"));
    DBLookupSetor->setDataField(lista, QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    rotulo(2, "Setor Ocorrência");
    grade->addWidget(DBLookupSetor, 2, 1);
    bodyLayout()->addLayout(grade);
    // Ties a box to a flag column stored as 1 or 0. Captions go through UTF-8 because they carry
    // accents; object and column names are plain ASCII.
    auto caixa = [&](const char* nome, const char* legenda, const char* coluna) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(legenda), body());
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(lista, QString::fromLatin1(coluna));
        bodyLayout()->addWidget(c);
        return c;
    };
    DBCheckQuebraPeso = caixa("DBCheckQuebraPeso", "Quebra de Peso", "QUEBRA_PESO");
    DBCheckConfirmar =
        caixa("DBCheckConfirmar", "Confirmar Motivo na Recepção Física", "CONFIRMAR_MOTIVO");
    DBCheckAtivo = caixa("DBCheckAtivo", "Ativo", "ATIVO");
    bodyLayout()->addStretch();
    FirstTabField = DBEditDescricao;
    resize(480, 260);
}

// The lock is worked out at each show, from the current row. The insert test comes first, so a new
// reason keeps the box free whatever its flag holds.
void TF_MotivoDevolucaoDetalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    // A reason stored as a weight loss was recorded as one on returns: it
    // cannot be turned back into an ordinary reason.
    const bool travada = lista_.state() != plat::DataSet::State::Insert &&
                         lista_.fieldByName(QStringLiteral("QUEBRA_PESO")).value().toDouble() == 1;
    DBCheckQuebraPeso->setEnabled(!travada);
    qrySetorOcorrenciaDevolucao.close();
    qrySetorOcorrenciaDevolucao.open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(plat::CloseAction& action) {
    TF_DetailGrid2::FormClose(action);
    // Cancel to the question keeps the row in edit: the list stays as it is.
    if (action == plat::CloseAction::None)
        return;
    // Reached once the base has let the close go on, and ahead of reabre, which reads the same
    // dataset again.
    cancelPending();
    qrySetorOcorrenciaDevolucao.close();
    // The list the wizard opened wins over the owner; with neither, nothing is refreshed.
    TF_MotivoDevolucao* l = F_MotivoDevolucao ? F_MotivoDevolucao : dono_;
    if (!l)
        return;
    l->reabre();
    // Qt would hold the focus request of a hidden grid until it is shown.
    if (l->DBGrid1->isVisible())
        l->DBGrid1->setFocus();
}

}  // namespace returns
