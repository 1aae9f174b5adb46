// Graph search: an adjacency list built from an edge list, breadth-first
// distances, depth-first order with an explicit stack, Dijkstra with a
// priority queue, and a topological sort of a DAG (Kahn).
// RUN: %e2e %s
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>
#include <stack>
#include <utility>
#include <vector>

// Builds graphs as one vector of outgoing edges per vertex and runs four searches over them.
// Vertices are the indices 0 to n-1, fixed at construction, and each search keeps its working
// state in local variables, so a graph can be searched repeatedly and in any order. main searches
// an undirected weighted graph from vertex 0, then orders a separate directed one.
struct Edge {
  int to;
  int weight = 1;
};

class Graph {
public:
  explicit Graph(int n) : adj_(n) {}
  // An undirected edge is stored once per endpoint. topological() needs directed edges, because an
  // undirected pair gives both ends an indegree that never drops to 0.
  void add(int a, int b, int w = 1, bool directed = false) {
    adj_[a].push_back({b, w});
    if (!directed)
      adj_[b].push_back({a, w});
  }
  int size() const { return static_cast<int>(adj_.size()); }
  const std::vector<Edge> &out(int v) const { return adj_[v]; }

  std::vector<int> bfs(int from) const {
    // -1 serves as the "not visited" test and remains the result for vertices that cannot be
    // reached.
    std::vector<int> dist(adj_.size(), -1);
    std::queue<int> q;
    dist[from] = 0;
    q.push(from);
    while (!q.empty()) {
      int v = q.front();
      q.pop();
      for (const Edge &e : adj_[v])
        if (dist[e.to] < 0) {
          dist[e.to] = dist[v] + 1;
          q.push(e.to);
        }
    }
    return dist;
  }

  std::vector<int> dfsOrder(int from) const {
    std::vector<bool> seen(adj_.size(), false);
    std::vector<int> order;
    std::stack<int> todo;
    todo.push(from);
    while (!todo.empty()) {
      int v = todo.top();
      todo.pop();
      // Several neighbours may push a vertex before it is first popped, so later copies are
      // dropped here.
      if (seen[v])
        continue;
      seen[v] = true;
      order.push_back(v);
      // Pushing in reverse leaves the first-listed neighbour on top of the stack: from 0, vertex 1
      // is visited before 2.
      for (auto it = adj_[v].rbegin(); it != adj_[v].rend(); ++it)
        if (!seen[it->to])
          todo.push(it->to);
    }
    return order;
  }

  std::vector<long> dijkstra(int from) const {
    const long inf = std::numeric_limits<long>::max();
    std::vector<long> dist(adj_.size(), inf);
    using Item = std::pair<long, int>;
    // std::greater puts the smallest distance on top. Weights must not be negative: a negative
    // undirected edge could be crossed back and forth, lowering distances without end.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> pq;
    dist[from] = 0;
    pq.push({0, from});
    while (!pq.empty()) {
      auto [d, v] = pq.top();
      pq.pop();
      // A shorter path pushes a second entry instead of updating the first. In main, vertex 1
      // enters at 4, then at 3 through vertex 2, so the entry with 4 is skipped.
      if (d != dist[v])
        continue;
      for (const Edge &e : adj_[v])
        if (d + e.weight < dist[e.to]) {
          dist[e.to] = d + e.weight;
          pq.push({dist[e.to], e.to});
        }
    }
    return dist;
  }

  std::vector<int> topological() const {
    std::vector<int> indegree(adj_.size(), 0), order;
    for (const auto &edges : adj_)
      for (const Edge &e : edges)
        ++indegree[e.to];
    std::queue<int> ready;
    for (int v = 0; v < size(); ++v)
      if (indegree[v] == 0)
        ready.push(v);
    while (!ready.empty()) {
      int v = ready.front();
      ready.pop();
      order.push_back(v);
      for (const Edge &e : adj_[v])
        if (--indegree[e.to] == 0)
          ready.push(e.to);
    }
    // Vertices on a cycle, or reachable from one, never become ready, so a result shorter than
    // size() reveals a cycle. The DAG in main gives 4 5 2 0 3 1.
    return order;
  }

private:
  std::vector<std::vector<Edge>> adj_;
};

template <class T> void show(const char *what, const std::vector<T> &values) {
  std::printf("%s:", what);
  for (const T &value : values)
    std::printf(" %ld", static_cast<long>(value));
  std::printf("\n");
}

int main() {
  Graph g(7);
  int edges[][3] = {{0, 1, 4}, {0, 2, 1}, {2, 1, 2}, {1, 3, 1},
                    {2, 3, 5}, {3, 4, 3}, {4, 5, 1}, {5, 6, 2}};
  for (auto &e : edges)
    g.add(e[0], e[1], e[2]);
  show("bfs", g.bfs(0));
  show("dfs", g.dfsOrder(0));
  show("dijkstra", g.dijkstra(0));

  Graph dag(6);
  dag.add(5, 2, 1, true);
  dag.add(5, 0, 1, true);
  dag.add(4, 0, 1, true);
  dag.add(4, 1, 1, true);
  dag.add(2, 3, 1, true);
  dag.add(3, 1, 1, true);
  show("topo", dag.topological());
  return 0;
}
