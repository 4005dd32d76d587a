// The cattle farmer's screen, opened from the entity detail's "&Detalhe" or
// used unshown by the detail's save, and the hub's deletion of the role.
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <optional>

#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Pecuarista.h"
#include "roles/U_EntidadePecuaristaDocumentos.h"
#include "support/ArquivoTeste.h"

using roles::TF_Entidade2_Pecuarista;
using rolestest::kGravar;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Each test passes a callback that runs while the farmer's screen is open, and checks the database
// after that callback has ended. Widget and dataset checks therefore belong inside the callback,
// and row checks after it.
class PecuaristaTest : public rolestest::TelaPapelTest {
  protected:
    // Binds abre to the farmer's radio button and form name. An EXPECT in the callback runs inside
    // the hub's button click, and abre fails if the screen did not open, so a callback that was
    // skipped cannot pass unnoticed.
    void pecuarista(int entidade, const std::function<void(TF_Entidade2_Pecuarista&)>& acao) {
        abre<TF_Entidade2_Pecuarista>(entidade, detalhe->rbPecuarista, "F_Entidade2_Pecuarista",
                                      acao);
    }
    // Leaves the screen without storing what is still in edit.
    static void saiSemGravar(TF_Entidade2_Pecuarista& t) {
        // The answer is scripted before the click because the question comes up inside it. The
        // pending() check afterwards proves the question was asked, so this helper also asserts
        // that the screen still held an unfinished edit.
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    }
    // Reads and writes go through the screen's dataset and not its widgets, so a value skips any
    // typing rule of an edit. The reference belongs to the open screen and must not be kept after
    // the callback.
    static plat::Field& campo(TF_Entidade2_Pecuarista& t, const char* nome) {
        return t.Q_Pecuarista.fieldByName(QString::fromLatin1(nome));
    }
    // A save refused before the row is posted, with its box.
    static void recusada(TF_Entidade2_Pecuarista& t, const QString& mensagem,
                         const QString& titulo = {}) {
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem, plat::mrOk, titulo);
        // The refusal has two visible parts: the scripted box, then SilentAbort out of
        // GravaPecuarista. The row must still be in edit afterwards, because callers set the next
        // value and save again without calling edit().
        EXPECT_THROW(t.GravaPecuarista(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.Q_Pecuarista.editing());
    }
    // The farmer's key, for rows written straight into its papers.
    std::string idPecuarista(int entidade) {
        // farmerRow leaves the key to the database, so it has to be read back by party. Call this
        // after farmerRow, since the result is pasted straight into further SQL.
        return sql("select id_pecuarista from talda_pec.pecuarista where id_entidade = " +
                   std::to_string(entidade));
    }
    // Documents 11 (sent to NicePlanet) and 12 (not sent) of the farmer of 701.
    void documentos() {
        // The farmer row comes first because both documents carry its key. The two differ in
        // id_integracao: 90 stands for a document already sent and 0 for a local one.
        farmerRow(701, "123.456.789-09");
        sql("insert into talda_pec.pecuarista_documentos (id_pecuarista_documentos, "
            "id_pecuarista, descricao, tipo, id_integracao) values (11, " +
            idPecuarista(701) + ", 'Enviado', 3, 90), (12, " + idPecuarista(701) +
            ", 'Local', 3, 0)");
    }
    static QStringList lista(plat::DataSet& q, const char* campo) {
        QStringList out;
        // The walk moves the dataset's own cursor and ends past the last row, so a caller that
        // wants to act on a given row has to locate it afterwards.
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QString::fromLatin1(campo)).asString();
        return out;
    }
    // Writes what the role consists of for the hub: the farmer's own row and the link to role type
    // 15. The person type is fixed to 'F', so this suits an individual such as party 701.
    void farmerRow(int entidade, const char* documento) {
        sql("insert into talda_pec.pecuarista (id_entidade, cpf_cnpj, tipo_pessoa) values (" +
            std::to_string(entidade) + ", '" + documento + "', 'F')");
        // The first column is the link's own key. Reusing the party number there keeps it unique
        // as long as a party gets one link this way.
        sql("insert into talda_ven.relacionamento_entidade values (" + std::to_string(entidade) +
            ", " + std::to_string(entidade) + ", 15)");
    }
};

}  // namespace

// Covers the three party types: 'F' and 'J' carry over as they are, while the foreign type 'E'
// becomes person type 'F'. The document is copied unchanged, even when it has neither the CPF nor
// the CNPJ shape, as 'UY-2141' shows.
TEST_F(PecuaristaTest, ANewFarmerRowTakesThePartysDocumentAndTheDefaults) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "tipo_entidade, rg_inscricao, ativa, cep, endereco, numero, bairro, cidade, uf) values "
        "(702, 7702, 'Estancia Oriental', 'UY-2141', 'E', 'ISENTO', 1, '14010-060', "
        "'Rua Álvares Cabral', '300', 'Centro', 'Ribeirão Preto', 'SP')");
    const struct {
        int entidade;
        const char* documento;
        const char* pessoa;
    } casos[] = {
        {701, "123.456.789-09", "F"}, {700, "11.222.333/0001-81", "J"}, {702, "UY-2141", "F"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entidade);
        // All three parties pass through the same hub. Each screen is left with No, so the next
        // party starts without a row pending from the one before.
        pecuarista(c.entidade, [&](TF_Entidade2_Pecuarista& t) {
            EXPECT_EQ(t.Q_Pecuarista.state(), plat::DataSet::State::Insert);
            // The key is already there while the row is still an insert, so it is drawn when the
            // row is begun and not when it is posted.
            EXPECT_GT(campo(t, "ID_PECUARISTA").asInteger(), 0);
            EXPECT_EQ(campo(t, "CPF_CNPJ").asString(), c.documento);
            EXPECT_EQ(campo(t, "TIPO_PESSOA").asString(), c.pessoa);
            EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "R");
            EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL").asFloat(), 0.0);
            EXPECT_EQ(campo(t, "PREVIDENCIA_CONTRIBUICAO").asString(), "1");
            EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 0);
            EXPECT_EQ(t.PageControl1->activePage(), t.tsDados);
            // The batch group stays hidden because this test leaves lotes_abate_manual_reservados
            // alone; the test of reserved batches sets it to 1 and expects the group.
            EXPECT_FALSE(t.gbLotes->isVisible());
            saiSemGravar(t);
        });
    }
    // Three inserts were begun and none was posted, so No at the exit has to leave the table
    // empty.
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista"), "0");
}

// Two conditions are chained: DESTACA_FUNRURAL = 1 enables the choice of incidence, and incidence
// 'F' on top of it enables the rate. Clearing the first must undo everything below it, or a rate
// would be stored that the screen no longer lets the clerk reach.
TEST_F(PecuaristaTest, TheRateIsKeptOnlyForFunruralItemisedOnThePayroll) {
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_FALSE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());
        t.DBCheckBox1->click();
        EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 1);
        EXPECT_TRUE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());  // still on sales revenue
        // Item 1 is the second button, as escolhe finds buttons by their index from 0. It moves
        // the incidence from the default 'R' to 'F'.
        escolhe(t.cxDBRGpFunrural, 1);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "F");
        EXPECT_TRUE(t.edtAliquota->isEnabled());
        // A rate other than zero is needed here, since the reset below could not be told from the
        // default 0.0 otherwise.
        campo(t, "ALIQUOTA_FUNRURAL").setAsFloat(2.3);
        // The second click clears the box. The rate goes from 2.3 to 0.0 and the incidence from
        // 'F' back to 'R', and both controls are disabled, which is the state the new row started
        // with.
        t.DBCheckBox1->click();
        EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 0);
        EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL").asFloat(), 0.0);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "R");
        EXPECT_FALSE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());
        saiSemGravar(t);
    });
}

TEST_F(PecuaristaTest, ReservedBatchesMustBePositiveAndInOrder) {
    // Set before the screen is opened, so that the batch group is shown and its limits are checked
    // on saving.
    sql("update talda.config_talda set lotes_abate_manual_reservados = 1");
    const QString inicial = QStringLiteral("O campo Lote Inicial deve conter valor maior que Zero");
    const QString fim = QStringLiteral("O campo Lote Final deve conter valor maior que Zero");
    // An absent value means a null field and an empty message means the save is accepted. A null
    // end gives the same refusal as 0, and the pair 10 and 10 passes while 10 and 9 does not, so a
    // range of one batch is allowed.
    const struct {
        std::optional<int> de, ate;
        QString mensagem;
    } casos[] = {{0, 5, inicial},
                 {-1, 5, inicial},
                 {3, 0, fim},
                 {3, std::nullopt, fim},
                 {10, 9, QStringLiteral("O lote Inicial não pode ser menor que o Final!")},
                 {10, 10, QString()}};
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_TRUE(t.gbLotes->isVisible());
        // The cases share one screen and one row. A refusal leaves the row in edit, which lets the
        // next case write its values at once; the accepted case comes last because nothing here
        // reopens the row after a save.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem.toStdString());
            // Sets a field to the number or, without one, to an empty plat::Value, which is how
            // the null case reaches the same check as the numbers.
            const auto poe = [&](const char* nome, std::optional<int> v) {
                campo(t, nome).setValue(v ? plat::Value(*v) : plat::Value());
            };
            poe("NR_LOTE_INICIAL", c.de);
            poe("NR_LOTE_FINAL", c.ate);
            if (c.mensagem.isEmpty())
                EXPECT_TRUE(t.GravaPecuarista());
            else
                recusada(t, c.mensagem);
        }
    });
    // The stored pair comes from the last case alone, so none of the five refused pairs left a
    // trace in the row.
    EXPECT_EQ(sql("select nr_lote_inicial || '-' || nr_lote_final from talda_pec.pecuarista "
                  "where id_entidade = 701"),
              "10-10");
    // The party had no farmer link before this test, so the count of 1 shows that saving the
    // farmer also gives the party the role.
    EXPECT_EQ(relacoes(701, 15), "1");
}

TEST_F(PecuaristaTest, AForeignFirmsDocumentEndsInItsCheckDigit) {
    // The check depends on these settings, which the hub's settings query has already read by now.
    // That is why the query is closed and opened again before the screen is used.
    sql("update talda.config_talda set codigo_pais_empresa = 600, "
        "valida_ruc_registro_exterior = 1");
    detalhe->Q_ConfigTalda.close();  // the hub reads its settings when made
    detalhe->Q_ConfigTalda.open();
    // 1234567 weighs 7x2 + 6x3 + ... + 1x8 = 112; 112 mod 11 = 2; digit 9.
    pecuarista(700, [&](TF_Entidade2_Pecuarista& t) {
        // Both numbers share the first seven digits and differ in the last one, 0 against the
        // expected 9, so the refusal can come from nothing but the check digit. Party 700 is a
        // legal party, the kind that is checked.
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345670"));
        recusada(t, QStringLiteral("Dígito Verificador do RUC inválido!"));
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345679"));
        EXPECT_TRUE(t.GravaPecuarista());
        // An individual's document is not checked.
        t.Q_Pecuarista.edit();
        // The number refused above is now accepted, with the person type as the one difference.
        // The check therefore follows TIPO_PESSOA of the farmer row and not the type of the party,
        // which is still 'J'.
        campo(t, "TIPO_PESSOA").setAsString(QStringLiteral("F"));
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345670"));
        EXPECT_TRUE(t.GravaPecuarista());
    });
    // The second save overwrote the first, so the number with the wrong check digit is what
    // remains.
    EXPECT_EQ(sql("select cpf_cnpj from talda_pec.pecuarista where id_entidade = 700"), "12345670");
}

TEST_F(PecuaristaTest, TheGenericCnpjIsRefusedForCounterNotes) {
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_EQ(t.edtCNPJ->editMask(), QStringLiteral("99.999.999/9999-99;1;_"));
        // Ticks the box behind POSSUI_CNPJ, which is read back as the final 1 in the stored
        // result.
        t.cbPossuiCNPJ->click();
        // This value has the full length and punctuation of a CNPJ, so it is refused for its
        // content and not for its shape. The next value has the same shape and passes.
        campo(t, "CNPJ").setAsString(QStringLiteral("99.999.999/9999-99"));
        recusada(t, QStringLiteral("CNPJ Inválido!"), QStringLiteral("Atenção"));
        campo(t, "CNPJ").setAsString(QStringLiteral("11.222.333/0001-81"));
        EXPECT_TRUE(t.GravaPecuarista());
    });
    EXPECT_EQ(sql("select cnpj || ' ' || possui_cnpj from talda_pec.pecuarista"),
              "11.222.333/0001-81 1");
}

TEST_F(PecuaristaTest, AChangedPartyDocumentReachesTheFarmerRowUnshown) {
    sql("update talda_ven.entidade set numero_rg = '12345' where id_entidade = 701");
    // The farmer row starts with the party's old document, so a changed value at the end can come
    // from the hub's save alone.
    farmerRow(701, "123.456.789-09");
    detalhe->PreparaDetalhe(701, false);
    // The link written by farmerRow is what ticks this box. Without the role there would be no
    // farmer row for the save to carry the document into.
    ASSERT_TRUE(detalhe->cbPecuarista->checked());
    // The party may already be in edit after PreparaDetalhe, so edit() is called just when it is
    // needed.
    if (!detalhe->qryEntidade.editing())
        detalhe->qryEntidade.edit();
    detalhe->qryEntidade.fieldByName(QStringLiteral("CPF_CNPJ"))
        .setAsString(QStringLiteral("529.982.247-25"));
    testsupport::ScriptedModalDriver driver;  // any window shown fails the test
    ASSERT_TRUE(detalhe->GravaEntidade());
    EXPECT_TRUE(driver.shown.empty());
    EXPECT_EQ(sql("select cpf_cnpj from talda_pec.pecuarista where id_entidade = 701"),
              "529.982.247-25");
    // The save works through a farmer's screen that is not shown. The global pointer must be null
    // again afterwards, which shows that no such screen is left behind.
    EXPECT_EQ(roles::F_Entidade2_Pecuarista, nullptr);
}

TEST_F(PecuaristaTest, TheFarmerRoleIsDeletedWithOrWithoutItsRow) {
    farmerRow(701, "123.456.789-09");
    // Party 700 gets the link without a farmer row, while 701 has both. Deleting must work in the
    // first case too, where there is no farmer row to remove, and it ends the role for both.
    sql("insert into talda_ven.relacionamento_entidade values (700, 700, 15)");
    for (int entidade : {700, 701})
        apagaPeloHub(entidade, detalhe->rbPecuarista, detalhe->cbPecuarista,
                     QStringLiteral("Deseja excluir os dados de pecuarista?"), 15);
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista"), "0");
}

TEST_F(PecuaristaTest, AnInactivePartysFarmerIsOnlyShown) {
    // Deactivates the parties before the screen is opened, since the screen decides then whether
    // it may be edited.
    sql("update talda_ven.entidade set ativa = 0");
    farmerRow(701, "123.456.789-09");
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        // Buttons inside a tab bar belong to the widget itself, and those whose parent is not
        // visible cannot be reached by a clerk, so both are passed over. For the others the
        // expected value is the comparison itself: enabled for B_Sair, disabled for the rest.
        for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
            if (qobject_cast<QTabBar*>(b->parentWidget()) || !b->parentWidget()->isVisible())
                continue;
            EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
        }
        // An edit may be closed to typing in either of two ways, so being read-only or being
        // disabled is enough.
        for (QLineEdit* e : t.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        EXPECT_FALSE(t.cbPrevidencia->isEnabled());
        EXPECT_FALSE(t.Grava1->isEnabled());
        t.B_Sair->click();  // nothing to ask: nothing can change
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
}

TEST_F(PecuaristaTest, ASecondCardClosesTheFirstAndBothAreListedByInclusion) {
    // The cards hang on the farmer's key, so the row is stored beforehand and the screen opens on
    // an existing farmer.
    farmerRow(701, "123.456.789-09");
    QTemporaryDir pasta;
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_EQ(t.btnIncluirCartaoAssinatura->toolTip(), "Inclui Cartão de Assinatura");
        // The same button is pressed twice, each time with its own scripted file choice. The
        // second inclusion is the one that has to close the first card.
        for (const char* nome : {"cartao1.pdf", "cartao2.pdf"}) {
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(
                testsupport::gravaArquivo(pasta.filePath(QString::fromLatin1(nome)), "%PDF"));
            t.btnIncluirCartaoAssinatura->click();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(lista(t.Q_CartaoAssinatura, "CARTAO_ASSINATURA_NOME"),
                  (QStringList{"cartao1.pdf", "cartao2.pdf"}));
        // In order of inclusion the first row is cartao1.pdf, which now has an end date, and the
        // last is cartao2.pdf, still open. At most one card without DATA_VIGENCIA is the rule
        // being kept.
        t.Q_CartaoAssinatura.first();
        EXPECT_FALSE(t.Q_CartaoAssinatura.fieldByName("DATA_VIGENCIA").isNull());
        t.Q_CartaoAssinatura.last();
        EXPECT_TRUE(t.Q_CartaoAssinatura.fieldByName("DATA_VIGENCIA").isNull());
        // Adding cards must not post or cancel the farmer row. It is still in edit, which is also
        // why leaving the screen asks its question.
        EXPECT_TRUE(t.Q_Pecuarista.editing());
        saiSemGravar(t);
    });
    // The screen was left with No, yet the open card is in the table: that answer concerns the
    // farmer row, while the cards were written when they were added.
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista_assinatura where data_vigencia is "
                  "null"),
              "1");
}

TEST_F(PecuaristaTest, ADocumentSentToNicePlanetIsNeitherChangedNorRemoved) {
    documentos();
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_EQ(lista(t.Q_Documentos, "DESCRICAO"), (QStringList{"Enviado", "Local"}));
        // Both documents are of type 3, so it does not matter on which of them the walk in lista
        // left the cursor.
        EXPECT_EQ(t.Q_Documentos.fieldByName("DESCRICAO_TIPO").asString(),
                  "3 - Cadastro Ambiental Rural - CAR");
        ASSERT_TRUE(t.Q_Documentos.locate("DESCRICAO", {plat::Value(QStringLiteral("Enviado"))}));
        {
            // The scope ends this script before the next one is set up. The change is refused with
            // a box, and since no handler is given for the editor, the editor is not expected to
            // open.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Já foi integrado a NicePlanet"), plat::mrOk);
            t.btnAlterarDocumentos->click();
            EXPECT_FALSE(dialogs.pending());
        }
        // The clerk sees no difference here: both documents raise the same question and both leave
        // the list. What differs is what happens to their rows, which the query at the end shows.
        for (const char* descricao : {"Enviado", "Local"}) {
            ASSERT_TRUE(
                t.Q_Documentos.locate("DESCRICAO", {plat::Value(QString::fromLatin1(descricao))}));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
            t.btnExcluirDocumento->click();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_TRUE(t.Q_Documentos.isEmpty());
        saiSemGravar(t);
    });
    // Document 11 was sent, so its row stays and is marked with excluido = 1. Document 12 was
    // local and its row is gone.
    EXPECT_EQ(sql("select string_agg(id_pecuarista_documentos || ':' || excluido, ',') from "
                  "talda_pec.pecuarista_documentos"),
              "11:1");
}

TEST_F(PecuaristaTest, AnInactivePartysDocumentOpensNothingOnADoubleClick) {
    documentos();
    sql("update talda_ven.entidade set ativa = 0");
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        // The documents page is brought to the front first, so the grid is used in the state a
        // clerk would find it in.
        t.PageControl1->setActivePage(t.tsDocumentos);
        for (plat::SpeedButton* b : t.tsDocumentos->findChildren<plat::SpeedButton*>())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The local document is chosen on purpose. The sent one is refused for changes in any case
        // and would say nothing about the inactive party.
        ASSERT_TRUE(t.Q_Documentos.locate("DESCRICAO", {plat::Value(QStringLiteral("Local"))}));
        // As a double click reaches the grid: through its handler, when it has one.
        if (t.grdDocumentos->onDblClick)
            t.grdDocumentos->onDblClick(*t.grdDocumentos);
        t.B_Sair->click();
    });
}

TEST_F(PecuaristaTest, TheLawsuitLookUpOffersOnlyUnlinkedOnesAndRefusesTheSameValidity) {
    farmerRow(701, "123.456.789-09");
    // Lawsuits 901 and 903 have the same validity period, while 902 starts later and has no end.
    // This gives one that can be added beside 901 and one that cannot.
    sql("insert into talda_fis.reinf_processo (id_reinf_processo, numero_processo, "
        "codigo_empresa, codigo_tipo_processo, inicio_validade, fim_validade) values "
        "(901, '0001', 1, 2, '2025-01-01', '2025-12-31'), "
        "(902, '0002', 1, 1, '2026-01-01', null), "
        "(903, '0003', 1, 2, '2025-01-01', '2025-12-31')");
    sql("insert into talda_pec.pecuarista_processo_judicial values (900, " + idPecuarista(701) +
        ", 901)");
    // One list is added for each opening of the look-up. The handler reads both variables by
    // reference, so a single registration serves both searches and escolha can be changed between
    // the clicks.
    std::vector<QStringList> oferecidos;
    qint64 escolha = 0;
    const auto pesquisa = [&](ScriptedModalDriver& driver) {
        driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            oferecidos.push_back(lista(*p.Query, "Chave Processo"));
            ASSERT_TRUE(p.Query->locate("Chave Processo", {plat::Value(escolha)}));
            p.B_OK->click();
        });
    };
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        ScriptedModalDriver driver;  // inside the hub's own
        pesquisa(driver);
        EXPECT_EQ(lista(t.Q_Processos, "NUMERO_PROCESSO"), (QStringList{"0001"}));
        escolha = 902;
        t.SpeedButton1->click();
        // 903 is still offered, because the look-up leaves out linked lawsuits and does not
        // compare dates. The clash with 901 is found after the choice.
        escolha = 903;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral(
                    "Operação Não Permitida. Já Existe Um Processo com a mesma Validade!"),
                plat::mrOk, QStringLiteral("Atenção"));
            testsupport::userClick(t.SpeedButton1);
            EXPECT_FALSE(dialogs.pending());
        }
        // The refused choice must not leave a half-made row: the dataset is out of edit and the
        // list still holds 0001 and 0002.
        EXPECT_FALSE(t.Q_Processos.editing());
        EXPECT_EQ(lista(t.Q_Processos, "NUMERO_PROCESSO"), (QStringList{"0001", "0002"}));
        ASSERT_TRUE(t.Q_Processos.locate("NUMERO_PROCESSO", {plat::Value(QStringLiteral("0001"))}));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
            t.SpeedButton2->click();
            EXPECT_FALSE(dialogs.pending());
        }
        saiSemGravar(t);
    });
    // 901 was linked from the start, so the first search offers 902 and 903. After 902 is added
    // the second offers just 903.
    EXPECT_EQ(oferecidos, (std::vector<QStringList>{{"902", "903"}, {"903"}}));
    EXPECT_EQ(sql("select string_agg(id_reinf_processo::text, ',') from "
                  "talda_pec.pecuarista_processo_judicial"),
              "902");
}

TEST_F(PecuaristaTest, ADocumentIsAddedAndChangedInItsEditor) {
    documentos();
    QTemporaryDir pasta;
    // The file has recognisable contents, so the test can later compare the stored bytes and not
    // just the name.
    const QString pdf = testsupport::gravaArquivo(pasta.filePath("laudo.pdf"), "%PDF-laudo");
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        ScriptedModalDriver driver;
        // The same handler serves the insertion and the change. It tells them apart by the
        // dataset's state, and picks a file for the new document alone.
        driver.on("F_EntidadePecuaristaDocumentos", [&](plat::Form& f) {
            auto& d = static_cast<roles::TF_EntidadePecuaristaDocumentos&>(f);
            EXPECT_EQ(d.caption(), "Documentos Pecuarista");
            t.Q_Documentos.fieldByName("TIPO").setAsInteger(5);
            t.Q_Documentos.fieldByName("DESCRICAO").setAsString(QStringLiteral("Novo"));
            if (t.Q_Documentos.state() == plat::DataSet::State::Insert) {
                ScriptedDialogs dialogs;
                dialogs.expectOpenFile(pdf);
                d.btnArquivo->click();
                EXPECT_FALSE(dialogs.pending());
                EXPECT_EQ(t.Q_Documentos.fieldByName("NOME_ARQUIVO").asString(), "laudo.pdf");
            }
            d.B_Grava->click();
        });
        t.btnInserirDocumento->click();
        ASSERT_TRUE(t.Q_Documentos.locate("DESCRICAO", {plat::Value(QStringLiteral("Local"))}));
        t.btnAlterarDocumentos->click();
        // The rows come in order of key. The new document has a key below 11 and stands first,
        // 'Enviado' is 11, and the last 'Novo' is document 12, which was 'Local' before the
        // change.
        EXPECT_EQ(lista(t.Q_Documentos, "DESCRICAO"), (QStringList{"Novo", "Enviado", "Novo"}));
        saiSemGravar(t);
    });
    EXPECT_EQ(sql("select string_agg(descricao || ':' || tipo, ',' order by "
                  "id_pecuarista_documentos) from talda_pec.pecuarista_documentos"),
              "Novo:5,Enviado:3,Novo:5");
    // One row has contents, the inserted one, so changing document 12 did not give it a file.
    EXPECT_EQ(sql("select nome_arquivo || ':' || encode(arquivo, 'escape') from "
                  "talda_pec.pecuarista_documentos where arquivo is not null"),
              "laudo.pdf:%PDF-laudo");
}

TEST_F(PecuaristaTest, DeletingACardAsksAndLeavesTheScreensOwnRowToItsSave) {
    farmerRow(701, "123.456.789-09");
    sql("insert into talda_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, "
        "usuario, data_inclusao, data_vigencia, cartao_assinatura_nome) values (31, " +
        idPecuarista(701) + ", 'ana', '2025-01-01', '2025-06-01', 'velho.pdf'), (32, " +
        idPecuarista(701) + ", 'ana', '2025-06-01', null, 'atual.pdf')");
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        // The No comes first, and finding the card again in the second pass proves that it was
        // kept. The second pass answers Yes to the same question.
        for (int resposta : {plat::mrNo, plat::mrYes}) {
            ASSERT_TRUE(t.Q_CartaoAssinatura.locate("CARTAO_ASSINATURA_NOME",
                                                    {plat::Value(QStringLiteral("velho.pdf"))}));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), resposta);
            t.btnExcluiCartaoAssinatura->click();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(lista(t.Q_CartaoAssinatura, "CARTAO_ASSINATURA_NOME"),
                  (QStringList{"atual.pdf"}));
        // The farmer row is still what the screen saves.
        t.Q_Pecuarista.fieldByName("CNPJ").setAsString(QStringLiteral("11.222.333/0001-81"));
        // Leaving with Yes saves the farmer row. The CNPJ was set without calling edit(), so this
        // also shows that deleting a card left that row in edit.
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    });
    EXPECT_EQ(sql("select string_agg(cartao_assinatura_nome, ',') from "
                  "talda_pec.pecuarista_assinatura"),
              "atual.pdf");
    EXPECT_EQ(sql("select cnpj from talda_pec.pecuarista"), "11.222.333/0001-81");
}
