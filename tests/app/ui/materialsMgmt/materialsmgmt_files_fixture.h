// The library window over local folders for the clipboard, local copy and trash tests: the
// window on its local side, English texts with the placeholders the tests read, the
// application clipboard emptied before and after, the messages shown, and the questions
// answered by a script (icon, check-box text, text; then accept, tick or decline).
#pragma once

#include "app/ui/materialsMgmt/fileclipboard.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "tests/app/ui/materialsMgmt/materialsmgmt_ops_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <deque>

namespace MgmtWindowFixture {

class FileTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::MaterialsMgmt")
            return QString();
        static const std::map<QByteArray, QString> texts {
            { "LocalCopyWasSuccessfUJeVaMhV", QStringLiteral("copied %1 to %2") },
            { "LocalFootageWasSuccezVMhACMa", QStringLiteral("moved %1 to %2") },
            { "TheFileAlreadyExistsNziQHfbp", QStringLiteral("%1 is in %2, as %3?") },
            { "DoThisForTheNextStorcWfxqrsL", QStringLiteral("next %1") },
            { "FilesToBeClippedAlreWVyLvgpJ", QStringLiteral("already in %1") },
            { "DoYouWantToMoveTheFoGHlOUrsQ", QStringLiteral("trash %1?") },
            { "Synthetic material Msg", QStringLiteral("%1 as %2?") },
        };
        const auto found = texts.find(QByteArray(source));
        return found == texts.end() ? QString() : found->second;
    }
    bool isEmpty() const override { return false; }
};

// One question as the tests see it: the icon kind (3 question, 4 information, -1 other), the
// check-box text ("-" when the row is hidden) and the text.
struct Question
{
    int icon = -1;
    QString box;
    QString text;
    bool operator==(const Question& o) const
    {
        return icon == o.icon && box == o.box && text == o.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Question& q)
{
    return out << "{" << q.icon << ", " << q.box.toStdString() << ", " << q.text.toStdString()
               << "}";
}

// How a question is answered.
enum class Answer { Decline, Accept, Tick };

class FilesTest : public OperationsTest
{
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        QCoreApplication::installTranslator(&m_fileTexts);
        QGuiApplication::clipboard()->clear();
        T::clearLogs();
    }
    void TearDown() override
    {
        m_frame.reset();
        EXPECT_TRUE(drainPosts());
        QGuiApplication::clipboard()->clear();
        QCoreApplication::removeTranslator(&m_fileTexts);
        delete m_settings;
        m_settings = nullptr;
        OperationsTest::TearDown();
    }
    // The program's folder settings, which the library import reads.
    void useFolderSettings()
    {
        m_settings = new SettingManager(nullptr);
        m_settings->setParent(applicationPointer());
        m_settings->insertSettingItem(new PathSettingItem(m_settings));
    }
    // The window on its local side showing the folder (made when missing) with its rows.
    MaterialsMgmt* localWindow(const QString& folder, int rows)
    {
        MaterialsMgmt* w = makeLibraryWindow(false, false);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->currentTab(), 1);
        QDir().mkpath(folder);
        showLocal(folder, rows);
        T::clearLogs();
        return w;
    }
    void show(const QString& folder, int rows)
    {
        showLocal(folder, rows);
        T::clearLogs();
    }
    static bool writeFile(const QString& path, const QByteArray& bytes = QByteArray("data"))
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A small JPEG that the file view lists.
    static bool writeJpeg(const QString& path, int seed = 0)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(20 + seed % 5, 12, QImage::Format_RGB32);
        image.fill(qRgb(seed * 37 % 256, 80, 30));
        return image.save(path, "JPG", 80);
    }
    // The names of the files (not folders) in a folder, sorted.
    static QStringList namesIn(const QString& folder)
    {
        return QDir(folder).entryList(
            QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Answers the questions in turn with the script's answers and records them; a question
    // beyond the script fails the test.
    T::Answerer scripted(std::deque<Answer> script, std::vector<Question>& asked)
    {
        // The answerer is copied before each call: the script's state is shared.
        auto left = std::make_shared<std::deque<Answer>>(std::move(script));
        return [left, &asked](QDialog* dialog, const T::ModalCall&) {
            Question q;
            q.text = questionText(dialog);
            if (auto* icon = dialog->findChild<QLabel*>(QStringLiteral("pixmapLabel"))) {
                const QImage shown = icon->pixmap() ? icon->pixmap()->toImage() : QImage();
                for (int kind :
                    { CheckBoxDialogWithButton::Question, CheckBoxDialogWithButton::Info }) {
                    if (!shown.isNull()
                        && shown == QPixmap(CheckBoxDialogWithButton::iconPath(kind)).toImage())
                        q.icon = kind;
                }
            }
            auto* row = dialog->findChild<QWidget*>(QStringLiteral("CheckboxWidget"));
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("checkBoxMsg"));
            q.box = row && label && row->isVisibleTo(dialog) ? label->text() : QStringLiteral("-");
            asked.push_back(q);
            if (left->empty()) {
                ADD_FAILURE() << "unexpected question: " << q;
                return int(QDialog::Rejected);
            }
            const Answer answer = left->front();
            left->pop_front();
            if (answer == Answer::Tick) {
                if (auto* box = dialog->findChild<QCheckBox*>())
                    box->setChecked(true);
            }
            return answer == Answer::Decline ? int(QDialog::Rejected) : int(QDialog::Accepted);
        };
    }
    // The messages shown since the last call, as "kind:text".
    QStringList takeMessages()
    {
        QStringList out;
        for (const T::MessageCall& call : T::messageCalls())
            out << QStringLiteral("%1:%2").arg(call.state).arg(call.text);
        if (m_window && m_window->messageBar())
            m_window->messageBar()->hide();
        T::clearLogs();
        return out;
    }
    static QStringList clipboardPaths()
    {
        return clipboardFilePaths(QGuiApplication::clipboard()->mimeData());
    }
    static ClipboardIntent clipboardIntentNow()
    {
        return clipboardIntent(QGuiApplication::clipboard()->mimeData());
    }
    static std::vector<std::string> utf8(const QStringList& paths)
    {
        std::vector<std::string> out;
        for (const QString& path : paths)
            out.push_back(path.toStdString());
        return out;
    }

    FileTexts m_fileTexts;
    SettingManager* m_settings = nullptr;
};

} // namespace MgmtWindowFixture
