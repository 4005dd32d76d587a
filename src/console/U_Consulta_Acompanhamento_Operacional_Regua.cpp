#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace console {

// The collection ruler: its band strip, the band filter of the grid and
// the band's actions written as comments on the marked rows.

namespace {

// The actions of one band, and whether the row's title or cheque has a
// comment recording each already.
const char* const kAcaoRealizar =
    R"(SELECT /*PRG# 3498*/ F.DIAS_ATRASO_INICIAL || ' - ' || F.DIAS_ATRASO_FINAL FAIXA,
       R.ID_ROTINA_COBRANCA, R.ACAO_REALIZAR, R.COMENTARIO_REALIZADO, R.DIAS_PROXIMO_CONTATO,
       A.ID_PARAM_REGUA_COBRANCA_ROTINA,
       CASE WHEN EXISTS (SELECT 1 FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
                          WHERE C.SEQUENCIAL_TITULO_RECEBER = CAST(:SEQUENCIAL_TITULO_RECEBER AS NUMERIC)
                            AND C.ID_PARAM_REGUA_COBRANCA_ROTINA = A.ID_PARAM_REGUA_COBRANCA_ROTINA)
              OR EXISTS (SELECT 1 FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
                          WHERE C.SEQUENCIAL_CHEQUE_PRE = CAST(:SEQUENCIAL_CHEQUE_PRE AS NUMERIC)
                            AND C.ID_PARAM_REGUA_COBRANCA_ROTINA = A.ID_PARAM_REGUA_COBRANCA_ROTINA)
            THEN 1 ELSE 0 END ACAO_REALIZADA,
       0 REGISTRAR_ACAO
  FROM TALDA_FIN.PARAMETRO_REGUA_COBRANCA F
  JOIN TALDA_FIN.PARAM_REGUA_COBRANCA_ROTINA A ON A.ID_PARAMETRO_REGUA_COBRANCA = F.ID_PARAMETRO_REGUA_COBRANCA
  JOIN TALDA_FIN.ROTINA_COBRANCA R ON R.ID_ROTINA_COBRANCA = A.ID_ROTINA_COBRANCA
 WHERE F.ATIVA = 1
   AND F.DIAS_ATRASO_INICIAL || ' - ' || F.DIAS_ATRASO_FINAL = :FAIXA
 ORDER BY F.DIAS_ATRASO_INICIAL, R.ID_ROTINA_COBRANCA)";

// One run of "Registrar Ação" in one statement: every ticked action (JSON
// list, in order) on every marked row (JSON list of title and cheque keys,
// in the grid's order), each comment tied to the row's title, or else to its
// cheque.
const char* const kRegistraAcoes = R"(INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER
       (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, COMENTARIO,
        DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER,
        ID_PARAM_REGUA_COBRANCA_ROTINA)
SELECT /*PRG# 3498*/ NEXTVAL('talda_fin.sq_comentario_titulo_receber'), X.TITULO, X.CHEQUE, X.COMENTARIO,
       CAST(:DATA_OCORRENCIA AS TIMESTAMP), X.PROXIMA, SESSION_USER, NULL, X.ACAO
  FROM (SELECT CASE WHEN L.T > 0 THEN L.T END TITULO,
               CASE WHEN L.T > 0 THEN NULL ELSE NULLIF(L.C, 0) END CHEQUE,
               A.COMENTARIO,
               CASE WHEN A.DIAS > 0 THEN CAST(:HOJE AS TIMESTAMP) + A.DIAS * INTERVAL '1 day' END PROXIMA,
               A.ID ACAO
          FROM JSON_TO_RECORDSET(CAST(:LINHAS AS JSON)) AS L(O INTEGER, T NUMERIC, C NUMERIC)
         CROSS JOIN JSON_TO_RECORDSET(CAST(:ACOES AS JSON)) AS A(O INTEGER, ID NUMERIC, COMENTARIO VARCHAR, DIAS NUMERIC)
         ORDER BY L.O, A.O) X)";

const QColor kPrata(192, 192, 192);

// The band panels answer the mouse: a press lowers the bevel, a click
// selects the band, hovering raises an enabled panel that is not selected.
class MouseRegua : public QObject {
  public:
    MouseRegua(TF_Consulta_Acompanhamento_Operacional* console) : QObject(console), f_(console) {
        setObjectName(QStringLiteral("MouseRegua"));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == f_->pnlReguaCobranca) {
            if (event->type() == QEvent::Resize)
                ajusta();
            return false;
        }
        const QVariant tag = watched->property("Tag");
        if (!tag.isValid())
            return false;
        const int n = tag.toInt();
        if (n < 1 || n > TF_Consulta_Acompanhamento_Operacional::kPaineisRegua)
            return false;
        plat::Panel* painel = f_->pnlFiltroRegua[size_t(n - 1)];
        const bool esquerdo = (event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonRelease) &&
                              static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (esquerdo && painel->isEnabled())
                    painel->setFrameShadow(QFrame::Sunken);
                return false;
            // Taken here, so that a click on a label does not reach its panel again.
            case QEvent::MouseButtonRelease:
                if (!esquerdo || !painel->isEnabled())
                    return false;
                painel->setFrameShadow(QFrame::Plain);
                if (static_cast<QWidget*>(watched)->rect().contains(
                        static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    plat::guard([this, painel] { f_->SelecionaFaixaRegua(painel); });
                }
                return true;
            case QEvent::Enter:
                if (watched == painel && painel->isEnabled() && painel != f_->btnReguaSelecionado)
                    painel->setFrameShadow(QFrame::Raised);
                return false;
            case QEvent::Leave:
                if (watched == painel)
                    painel->setFrameShadow(QFrame::Plain);
                return false;
            default:
                return false;
        }
    }

  private:
    void ajusta();
    TF_Consulta_Acompanhamento_Operacional* f_;
};

void MouseRegua::ajusta() {
    f_->Panel29->setFixedWidth(28 + (f_->pnlReguaCobranca->width() > 1144
                                         ? (f_->pnlReguaCobranca->width() - 1144 + 1) / 2
                                         : 0));
}

// "a - b" → {a, b}; nothing when the text is not a range.
std::optional<std::pair<qint64, qint64>> limitesDaFaixa(const QString& faixa) {
    const QStringList partes = faixa.split(QLatin1Char('-'));
    if (partes.size() != 2)
        return std::nullopt;
    bool a = false, b = false;
    const qint64 ini = partes[0].trimmed().toLongLong(&a);
    const qint64 fim = partes[1].trimmed().toLongLong(&b);
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(ini, fim);
}

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::criaRegua() {
    auto* linha = new QHBoxLayout(pnlReguaCobranca);
    linha->setContentsMargins(4, 2, 4, 2);
    btnAnterior =
        new plat::SpeedButton(QStringLiteral("btnAnterior"), QStringLiteral("<"), pnlReguaCobranca);
    btnAnterior->setHint(QStringLiteral("Faixas anteriores"));
    btnPosterior = new plat::SpeedButton(QStringLiteral("btnPosterior"), QStringLiteral(">"),
                                         pnlReguaCobranca);
    btnPosterior->setHint(QStringLiteral("Próximas faixas"));
    linha->addWidget(btnAnterior);
    for (int k = 1; k <= kPaineisRegua; ++k) {
        const QString n = QString::number(k);
        auto* painel = new plat::Panel(QStringLiteral("pnlFiltroRegua_") + n, pnlReguaCobranca);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Plain);
        painel->setFixedSize(140, 62);
        painel->setCursor(Qt::PointingHandCursor);
        auto* coluna = new QVBoxLayout(painel);
        coluna->setContentsMargins(2, 2, 2, 2);
        coluna->setSpacing(1);
        auto* periodo = new plat::Label(QStringLiteral("lblPeriodo_") + n, QString(), painel);
        QFont negrito = periodo->font();
        negrito.setBold(true);
        periodo->setFont(negrito);
        auto* descricao =
            new plat::Label(QStringLiteral("lblDescricaoPeriodo_") + n, QString(), painel);
        auto* qtde = new plat::Label(QStringLiteral("lblQtdeTitulo_") + n, QString(), painel);
        qtde->setAutoFillBackground(true);
        for (plat::Label* l : {periodo, descricao, qtde}) {
            l->setAlignment(Qt::AlignCenter);
            coluna->addWidget(l);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{painel, periodo, descricao, qtde})
            w->setProperty("Tag", k);
        pnlFiltroRegua[size_t(k - 1)] = painel;
        lblPeriodo[size_t(k - 1)] = periodo;
        lblDescricaoPeriodo[size_t(k - 1)] = descricao;
        lblQtdeTitulo[size_t(k - 1)] = qtde;
        marcaPainelRegua(painel, false);
        linha->addWidget(painel);
    }
    linha->addWidget(btnPosterior);
    linha->addStretch(1);
    Panel29 = new plat::Panel(QStringLiteral("Panel29"), pnlReguaCobranca);
    Panel29->setFixedWidth(28);
    linha->addWidget(Panel29);
}

void TF_Consulta_Acompanhamento_Operacional::criaAcoesRegua() {
    Q_AcaoRealizar = acompanhamento::consulta(QString::fromUtf8(kAcaoRealizar));
    Q_AcaoRealizar->setName(QStringLiteral("Q_AcaoRealizar"));
    // The ticks stay in the grid: nothing is ever applied.
    Q_AcaoRealizar->setCachedUpdates(true);
    DS_AcaoRealizar = std::make_unique<plat::DataSource>(Q_AcaoRealizar.get());

    gbAcaoRealizar = new plat::GroupBox(QStringLiteral("gbAcaoRealizar"),
                                        QStringLiteral("Ação Realizar"), body());
    auto* coluna = new QVBoxLayout(gbAcaoRealizar);
    cxGridAcaoRealizarDBTableView1 =
        new plat::GridView(QStringLiteral("cxGridAcaoRealizarDBTableView1"), gbAcaoRealizar);
    cxGridAcaoRealizarDBTableView1->setDataSource(DS_AcaoRealizar.get());
    std::vector<plat::GridViewColumn> colunas = {
        acompanhamento::colunaGrade("ID_ROTINA_COBRANCA", "Código", 50),
        acompanhamento::colunaGrade("ACAO_REALIZAR", "Ação Realizar", 220),
        acompanhamento::colunaGrade("ACAO_REALIZADA", "Ação Realizada", 90, true,
                                    plat::ColumnKind::CheckBox),
        acompanhamento::colunaGrade("REGISTRAR_ACAO", "Registrar Ação", 90, true,
                                    plat::ColumnKind::CheckBox),
    };
    colunas.back().readOnly = false;
    // A long action name is cut rather than pushing the ticks out of sight:
    // the view does not widen that column to its values.
    colunas[1].sizedByUser = true;
    plat::GridView* v = cxGridAcaoRealizarDBTableView1;
    v->setColumns(std::move(colunas));
    // The two tick columns are what the box is for: in sight without scrolling.
    // The other columns take the width of their titles now, as they would when
    // the actions open, so the box is wide enough for what it will show.
    for (int c : {0, 2, 3})
        v->fitColumn(c);
    int largura = 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int c = 0; c < v->columnCount(); ++c) {
        if (v->columnShown(c))
            largura += v->columnWidth(c);
    }
    v->setMinimumWidth(largura);
    coluna->addWidget(cxGridAcaoRealizarDBTableView1, 1);
    B_ConfirmaAcao = new plat::Button(QStringLiteral("B_ConfirmaAcao"),
                                      QStringLiteral("Registrar Ação"), gbAcaoRealizar);
    B_ConfirmaAcao->setHint(QStringLiteral("Registrar Ação"));
    B_ConfirmaAcao->setEnabled(false);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    botoes->addWidget(B_ConfirmaAcao);
    coluna->addLayout(botoes);
    gbAcaoRealizar->setVisible(false);
}

void TF_Consulta_Acompanhamento_Operacional::ligaComentariosERegua() {
    // The defaults come with the new record: a comment left untouched reads as no change.
    Q_Comentario->onNewRecord = [this](plat::DataSet&) { Q_ComentarioAfterInsert(); };
    Q_Comentario->afterPost = [this](plat::DataSet&) { Q_ComentarioAfterPost(); };
    Q_AcaoRealizar->afterOpen = [this](plat::DataSet& ds) {
        B_ConfirmaAcao->setEnabled(!ds.isEmpty());
    };
    btnAdiciona->onClick = [this](QWidget&) { AdicionaComentarioClick(); };
    btnModifica->onClick = [this](QWidget&) { ModificaComentarioClick(); };
    btnExclui->onClick = [this](QWidget&) { ExcluiComentarioClick(); };
    // A double click changes the current comment, from either grid.
    auto modifica = [this](QWidget&) {
        if (Q_Comentario->active() && !Q_Comentario->isEmpty())
            ModificaComentarioClick();
    };
    cxGridComentarioDBTableView1->onDblClick = modifica;
    cxGridAcaoRealizarDBTableView1->onDblClick = modifica;
    // A date changed in place is written when the grid is left.
    cxGridComentarioDBTableView1->onExit = [this](QWidget&) {
        if (Q_Comentario->active())
            Q_Comentario->checkBrowseMode();
    };
    B_ConfirmaAcao->onClick = [this](QWidget&) { B_ConfirmaAcaoClick(); };
    btnAnterior->onClick = [this](QWidget&) {
        if (btnAnterior->isEnabled())
            MontaReguaCobranca(1);
    };
    btnPosterior->onClick = [this](QWidget&) {
        if (btnPosterior->isEnabled())
            MontaReguaCobranca(2);
    };
    auto* mouse = new MouseRegua(this);
    pnlReguaCobranca->installEventFilter(mouse);
    for (int k = 0; k < kPaineisRegua; ++k) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 pnlFiltroRegua[size_t(k)], lblPeriodo[size_t(k)], lblDescricaoPeriodo[size_t(k)],
                 lblQtdeTitulo[size_t(k)]}) {
            w->installEventFilter(mouse);
        }
    }
}

// ------------------------------------------------------------------ the ruler

std::vector<std::pair<qint64, qint64>> TF_Consulta_Acompanhamento_Operacional::faixasRegua() const {
    std::vector<std::pair<qint64, qint64>> faixas;
    const plat::Query& p = *Q_ParametroReguaCobranca;
    if (!p.active())
        return faixas;
    const int ini = p.fieldByName(QStringLiteral("DIAS_ATRASO_INICIAL")).index();
    const int fim = p.fieldByName(QStringLiteral("DIAS_ATRASO_FINAL")).index();
    for (int r = 0; r < p.recordCount(); ++r)
        faixas.emplace_back(p.valueAt(r, ini).toInt(), p.valueAt(r, fim).toInt());
    return faixas;
}

int TF_Consulta_Acompanhamento_Operacional::faixaDosDias(
    qint64 dias, const std::vector<std::pair<qint64, qint64>>& faixas) {
    for (size_t i = 0; i < faixas.size(); ++i) {
        if (faixas[i].first <= dias && dias <= faixas[i].second)
            return int(i);
    }
    return -1;
}

void TF_Consulta_Acompanhamento_Operacional::SomaTituloFaixa(qint64 dias) {
    const int faixa = faixaDosDias(dias, faixasRegua());
    if (faixa < 0)
        return;
    plat::Query& p = *Q_ParametroReguaCobranca;
    p.setRecNo(faixa + 1);
    p.edit();
    plat::Field& qtde = p.fieldByName(QStringLiteral("QTDE_TITULO"));
    qtde.setAsInteger(qtde.asInteger() + 1);
    p.post();
}

void TF_Consulta_Acompanhamento_Operacional::ContaTitulosRegua(plat::DataSet& resultado) {
    plat::Query& p = *Q_ParametroReguaCobranca;
    if (p.active() && !p.isEmpty()) {
        p.close();
        p.open();
    }
    if (!resultado.active() || !p.active())
        return;
    // Counted here, each band written once.
    const std::vector<std::pair<qint64, qint64>> faixas = faixasRegua();
    std::vector<qint64> qtde(faixas.size(), 0);
    const int atraso = resultado.fieldByName(QStringLiteral("ATRASO")).index();
    const int linhas = resultado.recordCount();
    for (int r = 0; r < linhas; ++r) {
        const plat::Value v = resultado.valueAt(r, atraso);
        if (v.isNull())
            continue;
        const int faixa = faixaDosDias(v.toInt(), faixas);
        if (faixa >= 0)
            ++qtde[size_t(faixa)];
    }
    plat::Field& campo = p.fieldByName(QStringLiteral("QTDE_TITULO"));
    for (size_t i = 0; i < qtde.size(); ++i) {
        if (qtde[i] == 0)
            continue;
        p.setRecNo(int(i) + 1);
        p.edit();
        campo.setAsInteger(qtde[i]);
        p.post();
    }
    p.first();
}

void TF_Consulta_Acompanhamento_Operacional::marcaPainelRegua(plat::Panel* painel,
                                                              bool selecionado) {
    const int k = painel->property("Tag").toInt() - 1;
    const QColor texto = selecionado ? QColor(Qt::blue) : QColor(Qt::black);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, texto);
    painel->setPalette(p);
    for (plat::Label* l : {lblPeriodo[size_t(k)], lblDescricaoPeriodo[size_t(k)]}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, texto);
        l->setPalette(lp);
    }
    plat::Label* qtde = lblQtdeTitulo[size_t(k)];
    QPalette qp = qtde->palette();
    qp.setColor(QPalette::Window, selecionado ? QColor(Qt::blue) : kPrata);
    qp.setColor(QPalette::WindowText, Qt::white);
    qtde->setPalette(qp);
    if (selecionado)
        painel->setFrameShadow(QFrame::Plain);
}

void TF_Consulta_Acompanhamento_Operacional::limpaSelecaoRegua() {
    if (btnReguaSelecionado)
        marcaPainelRegua(btnReguaSelecionado, false);
    btnReguaSelecionado = nullptr;
}

void TF_Consulta_Acompanhamento_Operacional::MontaReguaCobranca(int move) {
    if (move == 1)
        --indicePrimeiroBtn;
    else if (move == 2)
        ++indicePrimeiroBtn;
    plat::Query& p = *Q_ParametroReguaCobranca;
    if (!p.active())
        p.open();
    p.first();
    const qint64 maior =
        p.isEmpty() ? 0 : p.fieldByName(QStringLiteral("MAIOR_INDICE")).asInteger();
    btnAnterior->setEnabled(indicePrimeiroBtn > 1);
    btnPosterior->setEnabled(indicePrimeiroBtn + 6 < maior);

    int k = 0;
    if (!p.isEmpty()) {
        const int indice = p.fieldByName(QStringLiteral("INDICE")).index();
        const int dias = p.fieldByName(QStringLiteral("DESCRICAO_DIAS")).index();
        const int descricao = p.fieldByName(QStringLiteral("DESCRICAO")).index();
        const int qtde = p.fieldByName(QStringLiteral("QTDE_TITULO")).index();
        for (int r = 0; r < p.recordCount() && k < kPaineisRegua; ++r) {
            const qint64 i = p.valueAt(r, indice).toInt();
            if (i < indicePrimeiroBtn)
                continue;
            if (i > indicePrimeiroBtn + 6)
                break;
            lblPeriodo[size_t(k)]->setCaption(p.valueAt(r, dias).toString());
            // The panel shows the first 17 characters; the whole description
            // is in its tip.
            const QString texto = p.valueAt(r, descricao).toString();
            lblDescricaoPeriodo[size_t(k)]->setCaption(texto.left(17));
            lblDescricaoPeriodo[size_t(k)]->setToolTip(texto);
            lblQtdeTitulo[size_t(k)]->setCaption(p.valueAt(r, qtde).toString());
            pnlFiltroRegua[size_t(k)]->setEnabled(true);
            ++k;
        }
    }
    // Panels without a band stay blank and answer no click.
    for (; k < kPaineisRegua; ++k) {
        lblPeriodo[size_t(k)]->setCaption(QString());
        lblDescricaoPeriodo[size_t(k)]->setCaption(QString());
        lblDescricaoPeriodo[size_t(k)]->setToolTip(QString());
        lblQtdeTitulo[size_t(k)]->setCaption(QString());
        pnlFiltroRegua[size_t(k)]->setEnabled(false);
    }

    if (!btnReguaSelecionado)
        return;
    // The highlighted band stays the same band while the strip moves, until it leaves it.
    int n = btnReguaSelecionado->property("Tag").toInt();
    if (move == 1)
        ++n;
    else if (move == 2)
        --n;
    if (n < 1 || n > kPaineisRegua) {
        btnReguaSelecionado = nullptr;
        n = std::clamp(n, 1, kPaineisRegua);
    }
    SelecionaFaixaRegua(pnlFiltroRegua[size_t(n - 1)]);
}

void TF_Consulta_Acompanhamento_Operacional::SelecionaFaixaRegua(plat::Panel* painel) {
    if (btnReguaSelecionado && painel == btnReguaSelecionado) {
        painel->setFrameShadow(QFrame::Plain);
        return;
    }
    if (btnReguaSelecionado)
        marcaPainelRegua(btnReguaSelecionado, false);
    btnReguaSelecionado = painel;
    marcaPainelRegua(painel, true);
    FiltraFaixaRegua(faixaDoPainel(painel));
}

QString TF_Consulta_Acompanhamento_Operacional::faixaDoPainel(const plat::Panel* painel) const {
    return lblPeriodo[size_t(painel->property("Tag").toInt() - 1)]->caption();
}

void TF_Consulta_Acompanhamento_Operacional::FiltraFaixaRegua(const QString& faixa) {
    const auto limites = limitesDaFaixa(faixa);
    if (!limites)
        throw plat::Error(QStringLiteral("'%1' não é uma faixa de dias válida").arg(faixa));
    plat::Query& q = *Q_Acompanhamento_Operacional;
    plat::DataSource& ds = *DS_Acompanhamento_Operacional;
    const bool ligado = ds.enabled();
    ds.setEnabled(false);
    faixaFiltro_ = *limites;
    const int atraso = q.active() ? q.fieldByName(QStringLiteral("ATRASO")).index() : -1;
    const qint64 a = limites->first, b = limites->second;
    cxGridPrincipalDBTableView1->setFilter([atraso, a, b](const plat::DataSet& d, int row) {
        const plat::Value v = d.valueAt(row, atraso);
        return !v.isNull() && v.toInt() >= a && v.toInt() <= b;
    });
    Q_Comentario->close();
    Q_AcaoRealizar->close();
    ds.setEnabled(ligado);
    // The first row of the band: its comments and actions come with it. A
    // band without rows shows none, and nothing of the row left behind.
    if (!q.active())
        return;
    const int antes = q.recNo();
    cxGridPrincipalDBTableView1->gotoFirst();
    if (q.recNo() == antes && ds.enabled())
        AcompanhamentoAfterScroll();
}

void TF_Consulta_Acompanhamento_Operacional::CarregaAcoesRegua() {
    if (!AtivaPesquisaAcaoRealizar)
        return;
    plat::Query& a = *Q_AcaoRealizar;
    fechaAcoesRegua();
    if (!temLinhaAtual() || !btnReguaSelecionado)
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    const QString faixa = faixaDoPainel(btnReguaSelecionado);
    // The ticks are the band's: another band starts without any.
    if (faixa != faixaDasMarcas_) {
        acoesMarcadas_.clear();
        faixaDasMarcas_ = faixa;
    }
    a.paramByName(QStringLiteral("FAIXA")).setAsString(faixa);
    a.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(acompanhamento::chaveDaLinha(
            q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value()));
    a.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setAsInteger(acompanhamento::chaveDaLinha(
            q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value()));
    a.open();
    reaplicaMarcasAcoes();
}

// "Registrar Ação" is ticked for the band's actions, to be written on every
// marked row: the ticks outlive the reload each row change makes.
void TF_Consulta_Acompanhamento_Operacional::fechaAcoesRegua() {
    plat::Query& a = *Q_AcaoRealizar;
    if (a.active() && !a.isEmpty() &&
        a.paramByName(QStringLiteral("FAIXA")).value().toString() == faixaDasMarcas_) {
        a.checkBrowseMode();
        acoesMarcadas_.clear();
        const int id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).index();
        const int registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
        for (int r = 0; r < a.recordCount(); ++r) {
            if (a.valueAt(r, registrar).toString() == QLatin1String("1"))
                acoesMarcadas_.insert(a.valueAt(r, id).toInt());
        }
    }
    a.close();
    B_ConfirmaAcao->setEnabled(false);
}

void TF_Consulta_Acompanhamento_Operacional::reaplicaMarcasAcoes() {
    plat::Query& a = *Q_AcaoRealizar;
    if (acoesMarcadas_.empty() || !a.active())
        return;
    plat::Field& id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA"));
    plat::Field& registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO"));
    DS_AcaoRealizar->setEnabled(false);
    struct Religa {
        plat::DataSource* ds;
        ~Religa() { ds->setEnabled(true); }
    } religa{DS_AcaoRealizar.get()};
    for (a.first(); !a.eof(); a.next()) {
        if (!acoesMarcadas_.count(id.asInteger()))
            continue;
        a.edit();
        registrar.setAsInteger(1);
        a.post();
    }
    a.first();
}

void TF_Consulta_Acompanhamento_Operacional::B_ConfirmaAcaoClick() {
    if (!B_ConfirmaAcao->isEnabled())
        return;
    if (plat::messageDlg(
            QStringLiteral("Confirma o Registro da Ação para os Títulos Selecionados?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    AtivaPesquisaAcaoRealizar = false;
    DS_AcaoRealizar->setEnabled(false);
    auto fim = [this] {
        DS_AcaoRealizar->setEnabled(true);
        AtivaPesquisaAcaoRealizar = true;
        CarregaAcoesRegua();
        CarregaComentarios();
    };
    try {
        // Written, the actions are done: their ticks go. Refused, they wait.
        if (registraAcoes()) {
            Q_AcaoRealizar->close();
            acoesMarcadas_.clear();
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

// Every ticked action on every marked row, all or nothing: the actions are
// checked before anything is written, and the comments go in one statement.
// True when they were written.
bool TF_Consulta_Acompanhamento_Operacional::registraAcoes() {
    plat::Query& a = *Q_AcaoRealizar;
    std::vector<int> acoes;
    if (a.active()) {
        const int registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
        for (int r = 0; r < a.recordCount(); ++r) {
            if (a.valueAt(r, registrar).toString() == QLatin1String("1"))
                acoes.push_back(r);
        }
    }
    if (acoes.empty()) {
        plat::messageDlg(QStringLiteral("Atenção! Nenhuma Ação selecionada. Por favor verifique."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }

    plat::Query& q = *Q_Acompanhamento_Operacional;
    std::vector<int> marcadas;
    if (q.active()) {
        const int marca = q.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int r : cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            if (q.valueAt(r, marca).toString() == QLatin1String("1"))
                marcadas.push_back(r);
        }
    }
    if (marcadas.empty()) {
        plat::messageDlg(
            QStringLiteral("ATENÇÃO! Não existem registros selecionados. Por favor verifique."),
            plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }

    const int rotina = a.fieldByName(QStringLiteral("ID_ROTINA_COBRANCA")).index();
    const int acao = a.fieldByName(QStringLiteral("ACAO_REALIZAR")).index();
    const int comentario = a.fieldByName(QStringLiteral("COMENTARIO_REALIZADO")).index();
    const int dias = a.fieldByName(QStringLiteral("DIAS_PROXIMO_CONTATO")).index();
    const int id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).index();
    const QDate hoje = frame::ServerNow().date();
    QJsonArray listaAcoes;
    QString agenda;
    for (int r : acoes) {
        const QString texto = a.valueAt(r, comentario).toString();
        if (texto.trimmed().isEmpty()) {
            plat::messageDlg(QStringLiteral("Atenção! A Ação Realizar (") +
                                 a.valueAt(r, rotina).toString() + QLatin1Char('-') +
                                 a.valueAt(r, acao).toString() +
                                 QStringLiteral(") não possui comentário! Por favor verifique."),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return false;
        }
        const qint64 d = a.valueAt(r, dias).isNull() ? 0 : a.valueAt(r, dias).toInt();
        listaAcoes.append(
            QJsonObject{{QStringLiteral("o"), int(listaAcoes.size())},
                        {QStringLiteral("id"), a.valueAt(r, id).toString().toLongLong()},
                        {QStringLiteral("comentario"), texto},
                        {QStringLiteral("dias"), d}});
        if (d > 0)
            agenda = hoje.addDays(d).toString(QStringLiteral("dd/MM/yyyy"));
    }

    const int titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
    QJsonArray linhas;
    for (int r : marcadas) {
        linhas.append(
            QJsonObject{{QStringLiteral("o"), int(linhas.size())},
                        {QStringLiteral("t"), acompanhamento::chaveDaLinha(q.valueAt(r, titulo))},
                        {QStringLiteral("c"), acompanhamento::chaveDaLinha(q.valueAt(r, cheque))}});
    }
    auto insere = acompanhamento::consulta(QString::fromUtf8(kRegistraAcoes));
    insere->paramByName(QStringLiteral("LINHAS"))
        .setAsString(QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
    insere->paramByName(QStringLiteral("ACOES"))
        .setAsString(QString::fromUtf8(QJsonDocument(listaAcoes).toJson(QJsonDocument::Compact)));
    insere->paramByName(QStringLiteral("DATA_OCORRENCIA")).setAsDate(plat::Clock::now().date());
    insere->paramByName(QStringLiteral("HOJE")).setAsDate(hoje);
    insere->execSql();

    if (agenda.isEmpty())
        return true;
    // The rows' "Agenda" shows the next contact; only the grid keeps it. The
    // cursor walks the rows and comes back without a row change of its own.
    plat::Field& campo = q.fieldByName(QStringLiteral("DATA_AGENDA"));
    percorreLinhas([&] {
        for (int r : marcadas) {
            q.setRecNo(r + 1);
            q.edit();
            campo.setAsString(agenda);
            q.post();
        }
    });
    return true;
}

bool TF_Consulta_Acompanhamento_Operacional::reabreComentariosERegua(plat::Panel* faixa) {
    gbComentarios->setVisible(true);
    const bool regua = CBCriterio->itemIndex() == 2;
    gbAcaoRealizar->setVisible(regua);
    if (!regua)
        return false;
    plat::Panel* painel = faixa ? faixa : pnlFiltroRegua[0];
    if (!painel->isEnabled())
        return false;
    SelecionaFaixaRegua(painel);
    return true;
}

}  // namespace console
