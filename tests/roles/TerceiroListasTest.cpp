// The third party's look-ups, its lists (dependants, company links,
// references) and its pictures, driven from the hub's "&Detalhe".
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/TerceiroFixture.h"
#include "roles/U_Entidade2_Funcionario_Dependente.h"
#include "roles/U_Entidade2_Funcionario_Referencias.h"
#include "shell/Shell.h"
#include "support/Scripted.h"
#include "ui/Menus.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

using rolestest::kGravar;
using rolestest::Terceiro;

// Drives one modal screen per test by scripting the answers before the click that needs them. Each
// test opens the screen through `terceiro`, acts inside the callback while the modal loop runs,
// and then reads the database once the screen has closed to see what was really stored. The
// helpers split the work: `pesquisa` answers a look-up, `arquivo` and `imagem` build files to
// pick, and `sai` closes the screen without saving. An expectation queued after its click comes
// too late, because the click returns only when the nested form or dialog is done.
class TerceiroListasTest : public rolestest::TerceiroTestBase {
  protected:
    void SetUp() override {
        TerceiroTestBase::SetUp();
        // Ids differ from codes on purpose (id 10 with code 1, id 20 with code 1, id 31 with code
        // 101), so a test can tell whether a column received the id or the code. Equal numbers
        // would let a mix-up pass unnoticed.
        sql("insert into talda_rh.nacionalidade (id_nacionalidade, codigo_nacionalidade, "
            "descricao) values (10, 1, 'Brasileira')");
        sql("insert into talda_rh.estado_civil (id_estado_civil, codigo_estado_civil, descricao) "
            "values (20, 1, 'Solteiro')");
        sql("insert into talda_rh.categoria_trabalhador (id_categoria_trabalhador, "
            "codigo_categoria_trabalhador, descricao) values (31, 101, 'Empregado geral')");
    }
    // The look-up answers with the row whose first column is `escolha`, or
    // cancels when there is none.
    static void pesquisa(Terceiro& t, const char* coluna, const char* escolha) {
        // The handler runs inside the click below, while the look-up is open, and has to close it
        // by OK or cancel. The flag proves the form opened at all: if the button did nothing, the
        // handler's checks would simply be skipped.
        ScriptedModalDriver driver;
        bool aberta = false;
        driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
            aberta = true;
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
            if (!escolha) {
                p.B_Cancela->click();
                return;
            }
            // A failed ASSERT in this lambda leaves the handler alone, not the test: OK is then
            // not pressed, and the caller goes on to its own checks.
            ASSERT_TRUE(p.Query->locate(p.Query->field(0).fieldName(),
                                        {plat::Value(QString::fromUtf8(escolha))}));
            p.B_OK->click();
        });
        testsupport::userClick(t.Botao(QString::fromLatin1(coluna)));
        EXPECT_TRUE(aberta) << coluna;
    }
    // Returns the full path. The QFile closes as it goes out of scope, so the bytes are on disk
    // before a caller offers the path to a dialog.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // The format is passed explicitly, so the content stays a real JPEG or BMP whatever the name's
    // suffix looks like. That lets a test vary the name alone.
    QString imagem(const QString& nome, const char* formato) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString caminho = dir.filePath(nome);
        EXPECT_TRUE(i.save(caminho, formato));
        return caminho;
    }
    // Leaves by the exit button and answers No to the save question, which is expected just when
    // the row is being edited. Whatever a test finds in the database afterwards was therefore
    // stored before this call.
    static void sai(Terceiro& t) {
        ScriptedDialogs dialogs;
        if (t.qryFuncionario.editing())
            dialogs.expect(kGravar, plat::mrNo);
        testsupport::userClick(t.B_Sair);
    }
    // Google Test builds a new fixture for each test, so each gets its own folder, removed
    // together with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

}  // namespace

// ---------------------------------------------------------------- look-ups

TEST_F(TerceiroListasTest, ALookUpFillsCodeAndDescriptionAndACancelledOneLeavesTheRowUntouched) {
    terceiro(701, [&](Terceiro& t) {
        // Cancelling on an empty dataset must not start a row. The next look-up, which does
        // choose, is what puts the dataset into Insert.
        pesquisa(t, "CODIGO_NACIONALIDADE", nullptr);
        EXPECT_TRUE(t.qryFuncionario.isEmpty());
        EXPECT_FALSE(t.qryFuncionario.editing());
        pesquisa(t, "CODIGO_NACIONALIDADE", "Brasileira");
        EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(campo(t, "CODIGO_NACIONALIDADE"), "1");
        EXPECT_EQ(campo(t, "DESCRICAO_NACIONALIDADE"), "Brasileira");
        // The same cancel, now with a row under edit: the code chosen before has to survive it.
        pesquisa(t, "CODIGO_NACIONALIDADE", nullptr);
        EXPECT_EQ(campo(t, "CODIGO_NACIONALIDADE"), "1");
        // The worker category is stored by its id, not its code.
        pesquisa(t, "ID_CATEGORIA_TRABALHADOR", "Empregado geral");
        EXPECT_EQ(campo(t, "ID_CATEGORIA_TRABALHADOR"), "31");
        EXPECT_EQ(campo(t, "DESCRICAO_CATEGORIA"), "Empregado geral");
        // A code no row has empties its description.
        digita(edit(t, "CODIGO_NACIONALIDADE"), QStringLiteral("99"));
        EXPECT_EQ(campo(t, "DESCRICAO_NACIONALIDADE"), "");
        // Puts a known code back before saving, since 99 matches no nationality row.
        digita(edit(t, "CODIGO_NACIONALIDADE"), QStringLiteral("1"));
        digita(t.dbeEmpresa, QStringLiteral("1"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The screen showed nationality code 1, yet the row holds id 10. The category is 31 both on
    // screen and in the table.
    EXPECT_EQ(outra("select id_nacionalidade || ':' || id_categoria_trabalhador from "
                    "talda_rh.funcionario"),
              "10:31");
}

// ---------------------------------------------------------------- lists

TEST_F(TerceiroListasTest, TheFirstDependantOfANewThirdPartyStoresTheThirdPartyFirst) {
    terceiro(701, [&](Terceiro& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        ScriptedModalDriver driver;
        bool aberta = false;
        // These checks run while the dependant form is open, so finding TR:701 in the table proves
        // the third party was stored before the form appeared, not when it closed. The employee
        // code equals the party id, 701, and the new dependant already carries it.
        driver.on(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](plat::Form& f) {
            aberta = true;
            auto& d = dynamic_cast<roles::TF_Entidade2_Funcionario_Dependente&>(f);
            EXPECT_EQ(d.Entidade, "Terceiro");
            EXPECT_EQ(outra("select tipo || ':' || codigo_funcionario from talda_rh.funcionario"),
                      "TR:701");
            EXPECT_EQ(d.qryDependente.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asString(),
                      "701");
            f.setModalResult(plat::mrCancel);
        });
        // The dependant form left without storing its new row.
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrNo);
        testsupport::userClick(t.B_AdicionaDependente);
        EXPECT_TRUE(aberta);
        EXPECT_FALSE(dialogs.pending());
        // The parent row was saved on the way to the dependant form, so it is no longer being
        // edited and `sai` has no save question to answer.
        EXPECT_FALSE(t.qryFuncionario.editing());
        sai(t);
    });
}

TEST_F(TerceiroListasTest, DeletingADependantOrCompanyLinkAsksNamingItAReferenceAsksNothing) {
    cadastra(701, "1");
    sql("insert into talda_mat.estado (uf, nome) values ('SP', 'São Paulo')");
    // The name ends in two blanks, while the question expected further down shows it without them.
    sql("insert into talda_rh.dependente (id_dependente, codigo_funcionario, id_nacionalidade, "
        "id_estado_civil, nome, uf) values (1, 701, 10, 20, 'ANA CRIADORA  ', 'SP')");
    // Company 2 is the 'Filial Norte' inserted by the base fixture; the question about the link
    // names the company by that text, not by its number.
    sql("insert into talda_rh.funcionario_empresa (sequencial_funcionario_empresa, "
        "codigo_funcionario, codigo_empresa) values (1, 701, 2)");
    sql("insert into talda_rh.funcionario_referencia (id_funcionario_referencia, "
        "codigo_funcionario, referencia, nome) values (1, 701, 'C', 'LOJA')");
    terceiro(701, [&](Terceiro& t) {
        t.PageControl3->setActivePage(t.tsReferencias);
        ASSERT_EQ(t.qryReferencias.recordCount(), 1);
        EXPECT_EQ(t.qryReferencias.fieldByName(QStringLiteral("DESCRICAO_REFERENCIA")).asString(),
                  "Comercial");
        {
            ScriptedDialogs dialogs;
            // No answer is scripted, and the empty log shows that no question was asked. The count
            // that follows is read with the screen still open, so the deletion does not wait for a
            // save.
            testsupport::userClick(t.B_ExcluiReferencia);
            EXPECT_TRUE(dialogs.log.empty());
        }
        EXPECT_EQ(sql("select count(*) from talda_rh.funcionario_referencia"), "0");
        ASSERT_EQ(t.qryFuncDependente.recordCount(), 1);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir esta linha (ANA CRIADORA)?"), plat::mrYes,
                           QStringLiteral("Mensagem"));
            testsupport::userClick(t.B_ExcluiDependente);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_TRUE(t.qryFuncDependente.isEmpty());
        ASSERT_EQ(t.qryFuncEmpresa.recordCount(), 1);
        plat::MenuItem* exclui = nullptr;
        // The company link is deleted from a popup menu rather than a button, so its item is
        // looked up by object name. The assertion after the loop stops the callback before a null
        // item could be clicked.
        for (plat::MenuItem* i : t.pmHistorico->items())
            if (i->objectName() == QLatin1String("ExcluiEmpresa1"))
                exclui = i;
        ASSERT_NE(exclui, nullptr);
        {
            ScriptedDialogs dialogs;
            // Answering No covers the other branch: the link must still be listed, whereas the
            // dependant above was answered Yes and is gone.
            dialogs.expect(QStringLiteral("Deseja excluir esta linha (Filial Norte)?"), plat::mrNo);
            exclui->click();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(t.qryFuncEmpresa.recordCount(), 1);
        sai(t);
    });
    EXPECT_EQ(sql("select count(*) from talda_rh.dependente"), "0");
}

TEST_F(TerceiroListasTest, AReferenceAddedInItsEditorIsListedWithItsKind) {
    cadastra(701, "1");
    terceiro(701, [&](Terceiro& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Funcionario_Referencias"), [&](plat::Form& f) {
            auto& r = dynamic_cast<roles::TF_Entidade2_Funcionario_Referencias&>(f);
            // The kind is already P when the editor opens, and the handler types just a name. The
            // editor's new row is visible through the third party's own `qryReferencias`.
            EXPECT_EQ(t.qryReferencias.fieldByName(QStringLiteral("REFERENCIA")).asString(), "P");
            digita(r.edtNome, QStringLiteral("vizinho"));
            testsupport::userClick(r.B_Grava);
        });
        testsupport::userClick(t.B_AdicionaReferencia);
        ASSERT_EQ(t.qryReferencias.recordCount(), 1);
        EXPECT_EQ(t.qryReferencias.fieldByName(QStringLiteral("DESCRICAO_REFERENCIA")).asString(),
                  "Pessoal");
        sai(t);
    });
    // The name was typed as 'vizinho' and is stored in capitals.
    EXPECT_EQ(outra("select codigo_funcionario || ':' || referencia || ':' || nome from "
                    "talda_rh.funcionario_referencia"),
              "701:P:VIZINHO");
}

TEST_F(TerceiroListasTest, AVehicleOwnerMissingAKindOfReferenceIsRemindedOnCloseAndStillCloses) {
    cadastra(701, "1");
    sql("insert into talda_rh.funcionario_referencia (id_funcionario_referencia, "
        "codigo_funcionario, referencia, nome) values (1, 701, 'P', 'VIZINHO')");
    terceiro(701, [&](Terceiro& t) {
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(dialogs.log.empty());  // not an owner: no reminder
    });
    // The owner row is added between the two visits, so the same party with the same single P
    // reference is closed once without a reminder and once with it.
    proprietario(701);
    terceiro(701, [&](Terceiro& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral(
            "É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!"));
        testsupport::userClick(t.B_Sair);
        EXPECT_FALSE(dialogs.pending());
        // One message in all: the personal reference exists, so the commercial kind is the one
        // reported.
        EXPECT_EQ(dialogs.log.size(), 1u);
        EXPECT_FALSE(t.isVisible());
    });
}

// ---------------------------------------------------------------- pictures

TEST_F(TerceiroListasTest, APortraitNameOfThirtyCharactersIsTakenAndABadPictureIsRefused) {
    cadastra(701, "1");
    // 26 letters plus '.jpg' make exactly 30 characters; the next name adds a '1' and makes 31.
    // The limit applies to the bare file name, since the full path with its folder is longer than
    // 30 in both cases.
    const QString trinta = imagem(QStringLiteral("abcdefghijklmnopqrstuvwxyz.jpg"), "JPEG");
    const QString trintaEUm = imagem(QStringLiteral("abcdefghijklmnopqrstuvwxyz1.jpg"), "JPEG");
    // A short name with a picture suffix but plain text inside, so it gets past the length check
    // and is refused for its content.
    const QString texto = arquivo(QStringLiteral("texto.jpg"), "não sou uma imagem");
    const QString assinatura = imagem(QStringLiteral("assina.Bmp"), "BMP");
    terceiro(701, [&](Terceiro& t) {
        struct Caso {
            QString caminho;
            const char* mensagem;
        } recusados[] = {
            {trintaEUm, "O nome do arquivo não pode ter mais que trinta caracteres!"},
            {texto, "não é uma imagem BMP ou JPEG válida!"},
        };
        for (const Caso& c : recusados) {
            SCOPED_TRACE(c.caminho.toStdString());
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(c.caminho);
            dialogs.expect(QString::fromUtf8(c.mensagem));
            // The handler is called directly so that the abort reaches this check. The throw must
            // be caught here, or the remaining cases would not run.
            EXPECT_THROW(t.imgFotoDblClick(), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
            // count(foto) skips nulls, so 0 means the existing row still has no photo, not that
            // the row is missing.
            EXPECT_EQ(sql("select count(foto) from talda_rh.funcionario"), "0");
        }
        {
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(trinta);
            t.imgFotoDblClick();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_FALSE(t.imgFoto->picture().isNull());
        {
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(assinatura);
            // The content is a real BMP and the suffix is written '.Bmp', yet it is refused.
            // Unlike the portrait, this refusal ends with the message and throws nothing.
            dialogs.expect(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));
            t.imgAssinaturaDblClick();
            EXPECT_FALSE(dialogs.pending());
        }
        sai(t);
    });
    // The photo is there although `sai` never agrees to save, so it was written when it was
    // picked. The signature stays null after its refusal.
    EXPECT_EQ(outra("select nome_arquivo_foto || ':' || (foto is not null) || ':' || "
                    "(assinatura is null) from talda_rh.funcionario"),
              "abcdefghijklmnopqrstuvwxyz.jpg:true:true");
}

TEST_F(TerceiroListasTest, PhotoFilesArePartyFilesAndOnlyLowerCasePictureNamesAreListed) {
    cadastra(701, "1");
    const QString foto = imagem(QStringLiteral("frente.jpg"), "JPEG");
    // Stored from the employee screen of the same party: by the party's code.
    sql("insert into talda_rh.funcionario_arquivo (id_funcionario_arquivo, id_funcionario, "
        "descricao, arquivo) values (901, 7701, 'LADO.JPG', '\\x00'), "
        "(902, 7701, 'verso.bmp', '\\x00'), (903, 7701, 'nota.pdf', '\\x00')");
    terceiro(701, [&](Terceiro& t) {
        t.PageControl3->setActivePage(t.tsFotos);
        // Of the three stored files just 'verso.bmp' counts: 'LADO.JPG' has a capital suffix and
        // 'nota.pdf' is no picture. Adding 'frente.jpg' then makes two.
        EXPECT_EQ(t.Q_Arquivo.recordCount(), 1);
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(foto);
        testsupport::userClick(t.B_AdicionaArquivo);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.Q_Arquivo.recordCount(), 2);
        EXPECT_FALSE(t.imgArquivos[0]->picture().isNull());  // the new one comes first
        // A double click opens the current picture from the user's own
        // folder, under its bare name.
        QStringList aberto;
        // The runner is swapped for one that records the command and starts no program. It
        // captures a local list by reference, so the former runner is put back before the
        // assertions, one of which can leave the callback early.
        const plat::shell::Runner anterior =
            plat::shell::setRunner([&](const QString& programa, const QStringList& args) {
                aberto = QStringList{programa} + args;
                return true;
            });
        t.imgArquivos[0]->onDblClick(*t.imgArquivos[0]);
        plat::shell::setRunner(anterior);
        ASSERT_FALSE(aberto.isEmpty());
        EXPECT_TRUE(aberto.last().endsWith(QStringLiteral("/Cobranca/pessoas/frente.jpg")))
            << aberto.join(QLatin1Char(' ')).toStdString();
        // Masking with the two read bits and expecting nothing left means neither the group nor
        // other users may read the folder holding the opened copy.
        EXPECT_EQ(QFile::permissions(QFileInfo(aberto.last()).absolutePath()) &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
        sai(t);
    });
    // Leaves out ids 900 to 903, and with them the three rows inserted above, so what remains is
    // the file added through the screen. It is kept under its bare name and under 7701, like the
    // others, not under the party id 701.
    EXPECT_EQ(outra("select string_agg(id_funcionario || ':' || descricao, ' ' order by "
                    "id_funcionario_arquivo) from talda_rh.funcionario_arquivo where "
                    "id_funcionario_arquivo < 900 or id_funcionario_arquivo > 903"),
              "7701:frente.jpg");
}
