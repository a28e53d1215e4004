// The batch parameter copy: the image or the thermal parameters of one picture applied to a
// list of pictures. Each target is copied on the GUI thread and the copy is handed to a pool
// task, which runs a temporary facade's synImgParam / synThermParam on it (one task at a time
// for image parameters, up to six for thermal ones). Each finished picture comes back on the
// GUI thread through signalSynOneTakedMaterial, whose receiver owns the new material.
//
// Tasks never touch the analyser: they share the source copy (read only) and a guard, and
// deliver their result by a queued call made only while the analyser is alive; a result that
// can no longer be delivered is freed.
#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace Tarvik {

class TakedMaterial;

class BatchImgAnalyzer : public QObject
{
    Q_OBJECT
public:
    // The copy a task makes: a new material from the target (owned by the task) and the
    // source copy; null on failure. Runs on a pool worker.
    using CopyOperation = std::function<TakedMaterial*(TakedMaterial* target, const TakedMaterial& source)>;

    explicit BatchImgAnalyzer(QObject* parent = nullptr);
    ~BatchImgAnalyzer() override;

    // The pictures of the next run (the source picture may be among them).
    void setTargetIds(const QList<int>& ids) { m_targetIds = ids; }
    QList<int> targetIds() const { return m_targetIds; }
    bool isRunning() const { return m_running; }

    // False when no registry is found, the list is empty, a run is going or the source
    // cannot be copied.
    bool synImgParamToAll(int sourceId);
    bool synThermParamToAll(int sourceId);
    bool reset();
    void postOneMaterial(uint32_t index, int targetId, int slot);

signals:
    void signalSynOneTakedMaterial(int iTargetID, TakedMaterial* pNewTakedMaterial, bool bRes);
    void signalSynFinished();
    void signalPorcessOneTakedMaterialFinished(TakedMaterial* pNewTakedMaterial, bool bRes, int iTargetID,
                                               int iThreadID);

public slots:
    void onProcessOneTakedMaterialFinished(TakedMaterial* pTakedMaterial, bool bRes, int iTargetID, int iThreadID);

protected:
    // The operation of a run (GUI thread, at its start); tests replace it.
    virtual CopyOperation copyOperation(bool thermal) const;
    // Runs the results the tasks post here.
    bool event(QEvent* event) override;

private:
    struct Guard
    {
        std::mutex mutex;
        bool alive = true;
    };

    bool start(int sourceId, bool thermal, int slotCount);
    void dispatch();
    bool allDispatched();

    // The fields of a run.
    QList<int> m_targetIds;
    int m_finishedCount = 0;
    int m_sourceId = 0;
    std::shared_ptr<const TakedMaterial> m_sourceCopy;
    uint32_t m_nextIndex = 0;
    std::map<int, bool> m_slots; // slot -> busy
    CopyOperation m_task;
    // The list the run works on (copied at its start) and the targets it dispatched.
    QList<int> m_runIds;
    int m_dispatched = 0;
    bool m_running = false;
    std::shared_ptr<Guard> m_guard;
};

} // namespace Tarvik
