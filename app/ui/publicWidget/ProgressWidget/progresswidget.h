// The progress overlay of long work: a dark veil over its parent that blocks it, with a
// bounded inner frame holding a message, a percentage bar, a loading animation and the done
// and total counters.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QFrame;

namespace BrixControl {
class CIconTextProgressBar;
class CLabel;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

// A ring of dots turning while the overlay shows.
class LoadingAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingAnimation(QWidget* parent = nullptr);
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_phase = 0;
};

class ProgressWidget : public QWidget
{
    Q_OBJECT
public:
    // Hidden until showOverParent.
    explicit ProgressWidget(QWidget* parent);
    ~ProgressWidget() override;

    // Clears the counters and the text, hides and stops the animation, shows the bar and
    // switches its busy state off.
    void resetProgress();
    // The busy form: the loading animation shown and running, the percentage bar hidden.
    void showBusy();
    bool isBusy() const;
    // Shows the overlay at the parent's size, on top of its siblings.
    void showOverParent();
    // Shows done x 100 / total as "%1%" (message in front when there is one); at done =
    // total it shows 100 and the counters and the message reset; a total of 0 resets them
    // and leaves the bar as it is.
    void updateProgress();
    // Hides and resets.
    void finish();

    // Text position of the bar (as CIconTextProgressBar::setTextPos).
    void setTextPos(int position);
    void setMessageVisible(bool visible);
    void setMessageText(const QString& text);
    QString messageText() const { return m_message; }
    void setTotal(int total) { m_total = total; }
    int total() const { return m_total; }
    void setDone(int done) { m_done = done; }
    int done() const { return m_done; }
    void setInnerMaximumSize(const QSize& size);
    // The Cancel button under the bar ("CancelButton"), hidden unless asked for; a click
    // emits signalCancelRequested.
    void setCancelVisible(bool visible);
    bool isCancelVisible() const;

    // The text the bar shows and its percentage (tests).
    QString progressText() const;
    int percentage() const;
    BrixControl::CIconTextProgressBar* progressBar() const { return m_bar; }

signals:
    void signalCancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitParent();
    // Counters and message cleared, animation stopped and hidden, the bar shown and not busy;
    // the bar keeps its percentage and text.
    void resetJob();

    QFrame* m_inner = nullptr;
    BrixControl::CLabel* m_messageLabel = nullptr;
    BrixControl::CIconTextProgressBar* m_bar = nullptr;
    LoadingAnimation* m_animation = nullptr;
    BrixControl::CPushButton* m_cancel = nullptr;
    QString m_message;
    int m_total = 0;
    int m_done = 0;
};

} // namespace Tarvik
