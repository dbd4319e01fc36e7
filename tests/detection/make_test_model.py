"""Writes small ONNX models for the detector tests.

  one-output OUT                      input images [1,3,640,640], a single output
  dynamic OUT                         input images [N,3,H,W], three outputs
  constant OUT MAP0 MAP1 MAP2         three outputs replaying raw float32 maps of the face
                                      layout [1,80,H,W] (80x80, 40x40, 20x20), input ignored
"""
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper


def save(graph, path):
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)])
    model.ir_version = 6
    onnx.checker.check_model(model)
    onnx.save(model, path)


def image_input(dims):
    return helper.make_tensor_value_info("images", TensorProto.FLOAT, dims)


def one_output(path):
    node = helper.make_node("ReduceMean", ["images"], ["output0"], axes=[2, 3], keepdims=1)
    out = helper.make_tensor_value_info("output0", TensorProto.FLOAT, [1, 3, 1, 1])
    save(helper.make_graph([node], "one", [image_input([1, 3, 640, 640])], [out]), path)


def dynamic(path):
    names = ["output0", "a1", "a2"]
    nodes = [helper.make_node("Identity", ["images"], [n]) for n in names]
    outs = [helper.make_tensor_value_info(n, TensorProto.FLOAT, ["N", 3, "H", "W"]) for n in names]
    save(helper.make_graph(nodes, "dyn", [image_input(["N", 3, "H", "W"])], outs), path)


def constant(path, maps):
    names = ["output0", "a1", "a2"]
    nodes, outs, inits = [], [], []
    for name, file, size in zip(names, maps, [80, 40, 20]):
        data = np.fromfile(file, dtype=np.float32).reshape(1, 80, size, size)
        inits.append(numpy_helper.from_array(data, name + "_data"))
        nodes.append(helper.make_node("Identity", [name + "_data"], [name]))
        outs.append(helper.make_tensor_value_info(name, TensorProto.FLOAT, [1, 80, size, size]))
    graph = helper.make_graph(nodes, "const", [image_input([1, 3, 640, 640])], outs, inits)
    save(graph, path)


def main(argv):
    kind, path = argv[1], argv[2]
    if kind == "one-output":
        one_output(path)
    elif kind == "dynamic":
        dynamic(path)
    elif kind == "constant":
        constant(path, argv[3:6])
    else:
        raise SystemExit("unknown model kind " + kind)


if __name__ == "__main__":
    main(sys.argv)
